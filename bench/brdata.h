#pragma once
#include "rng.h"

#include <string>

// Brazilian-looking registry data for the generated shop: names, addresses,
// phones and tax documents with valid check digits.
namespace bench::br {

struct City {
    const char* name;
    const char* uf;
    const char* ddd;
    int cepBase; // first five digits of a postal code in that city
};

extern const City kCities[];
extern const int kCityCount;

std::string personName(Rng& r, bool female);
std::string companyName(Rng& r);
std::string street(Rng& r);
std::string district(Rng& r);
std::string cep(Rng& r, const City& c);
std::string phone(Rng& r, const City& c, bool mobile);

// "000.000.000-00" and "00.000.000/0000-00" with correct check digits.
std::string cpf(Rng& r);
std::string cnpj(Rng& r);
bool cpfValid(const std::string& text);
bool cnpjValid(const std::string& text);

// Products and services of an electronics repair shop.
struct ProductText {
    std::string descricao;
    std::string modelo;
    std::string aplicacao;
    std::string marca;
};
ProductText part(Rng& r);
ProductText service(Rng& r);

extern const char* const kBrands[];
extern const int kBrandCount;
extern const char* const kDevices[];
extern const int kDeviceCount;
extern const char* const kDefects[];
extern const int kDefectCount;
extern const char* const kDepartments[];
extern const int kDepartmentCount;

} // namespace bench::br
