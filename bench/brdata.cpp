/*
 * Builds Brazilian-style registry and repair-shop text from a caller's Rng. Word tables of cities,
 * names, streets, parts and services feed small builders that join random picks into strings. Tax
 * numbers take random base digits and get their two mod-11 check digits from shared helpers. The
 * validators pull the digits out of any text, recompute those two digits and compare them with the
 * ones given. The tables declared in the header are exported with their counts; the
 * anonymous-namespace tables are reached only through pick.
 */
#include "brdata.h"

#include <cstdio>

namespace bench::br {

// Each entry holds a name, a state code, the area code that phone puts in parentheses, and the
// five-digit base that cep adds to. The largest base, 96000, plus cep's offset of at most 899
// still fits the two-digit thousands field of the postal code.
const City kCities[] = {
    {"SÃO PAULO", "SP", "11", 1000}, {"GUARULHOS", "SP", "11", 7000}, {"CAMPINAS", "SP", "19", 13000},
    {"SANTOS", "SP", "13", 11000}, {"RIBEIRÃO PRETO", "SP", "16", 14000}, {"SOROCABA", "SP", "15", 18000},
    {"RIO DE JANEIRO", "RJ", "21", 20000}, {"NITERÓI", "RJ", "21", 24000}, {"NOVA IGUAÇU", "RJ", "21", 26000},
    {"BELO HORIZONTE", "MG", "31", 30000}, {"UBERLÂNDIA", "MG", "34", 38400}, {"CONTAGEM", "MG", "31", 32000},
    {"JUIZ DE FORA", "MG", "32", 36000}, {"VITÓRIA", "ES", "27", 29000}, {"VILA VELHA", "ES", "27", 29100},
    {"CURITIBA", "PR", "41", 80000}, {"LONDRINA", "PR", "43", 86000}, {"MARINGÁ", "PR", "44", 87000},
    {"PORTO ALEGRE", "RS", "51", 90000}, {"CAXIAS DO SUL", "RS", "54", 95000}, {"PELOTAS", "RS", "53", 96000},
    {"FLORIANÓPOLIS", "SC", "48", 88000}, {"JOINVILLE", "SC", "47", 89200}, {"BLUMENAU", "SC", "47", 89000},
    {"SALVADOR", "BA", "71", 40000}, {"FEIRA DE SANTANA", "BA", "75", 44000}, {"RECIFE", "PE", "81", 50000},
    {"OLINDA", "PE", "81", 53000}, {"FORTALEZA", "CE", "85", 60000}, {"NATAL", "RN", "84", 59000},
    {"JOÃO PESSOA", "PB", "83", 58000}, {"MACEIÓ", "AL", "82", 57000}, {"ARACAJU", "SE", "79", 49000},
    {"TERESINA", "PI", "86", 64000}, {"SÃO LUÍS", "MA", "98", 65000}, {"BELÉM", "PA", "91", 66000},
    {"MANAUS", "AM", "92", 69000}, {"GOIÂNIA", "GO", "62", 74000}, {"ANÁPOLIS", "GO", "62", 75000},
    {"BRASÍLIA", "DF", "61", 70000}, {"CAMPO GRANDE", "MS", "67", 79000}, {"CUIABÁ", "MT", "65", 78000},
    {"PORTO VELHO", "RO", "69", 76800}, {"PALMAS", "TO", "63", 77000}, {"MACAPÁ", "AP", "96", 68900},
    {"BOA VISTA", "RR", "95", 69300}, {"RIO BRANCO", "AC", "68", 69900},
};
// Derived from the array size, so adding a city needs no other edit.
const int kCityCount = sizeof(kCities) / sizeof(kCities[0]);

namespace {

const char* const kMale[] = {
    "JOSÉ", "JOÃO", "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO", "LUCAS", "LUIZ", "MARCOS",
    "LUÍS", "GABRIEL", "RAFAEL", "DANIEL", "MARCELO", "BRUNO", "EDUARDO", "FELIPE", "RAIMUNDO", "RODRIGO",
    "MANOEL", "MATEUS", "ANDRÉ", "FERNANDO", "FÁBIO", "LEONARDO", "GUSTAVO", "GUILHERME", "LEANDRO", "TIAGO",
    "ANDERSON", "RICARDO", "MÁRCIO", "JORGE", "SEBASTIÃO", "ALEXANDRE", "ROBERTO", "EDSON", "DIEGO", "VITOR",
    "SÉRGIO", "CLÁUDIO", "JOAQUIM", "VINÍCIUS", "RENATO", "THIAGO", "SAMUEL", "GERALDO", "IGOR", "HENRIQUE",
    "OTÁVIO", "CAIO", "ARTHUR", "HEITOR", "BENEDITO", "ALMIR", "WAGNER", "JULIANO", "RENAN", "DOUGLAS",
};
const char* const kFemale[] = {
    "MARIA", "ANA", "FRANCISCA", "ANTÔNIA", "ADRIANA", "JULIANA", "MÁRCIA", "FERNANDA", "PATRÍCIA", "ALINE",
    "SANDRA", "CAMILA", "AMANDA", "BRUNA", "JÉSSICA", "LETÍCIA", "JÚLIA", "LUCIANA", "VANESSA", "MARIANA",
    "GABRIELA", "VERA", "VITÓRIA", "LARISSA", "CLÁUDIA", "BEATRIZ", "LUANA", "RITA", "SÔNIA", "RENATA",
    "ELIANE", "JOSEFA", "SIMONE", "NATÁLIA", "CRISTIANE", "CARLA", "DÉBORA", "ROSÂNGELA", "JAQUELINE", "ROSA",
    "DANIELA", "ALINE", "CONCEIÇÃO", "LÚCIA", "TEREZINHA", "RAQUEL", "HELENA", "ISABEL", "LÍVIA", "TATIANE",
    "GISELE", "PRISCILA", "REGINA", "SUELI", "MÔNICA", "KELLY", "ELAINE", "EDUARDA", "LAURA", "CECÍLIA",
};
const char* const kSurnames[] = {
    "SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA", "LIMA", "GOMES",
    "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA",
    "ROCHA", "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO", "MENDES", "FREITAS",
    "CARDOSO", "RAMOS", "GONÇALVES", "SANTANA", "TEIXEIRA", "ARAÚJO", "MONTEIRO", "MOURA", "CAVALCANTI", "PINTO",
    "CORREIA", "BATISTA", "CAMPOS", "AZEVEDO", "MEDEIROS", "REIS", "BARROS", "FARIAS", "MIRANDA", "CUNHA",
    "BRAGA", "CASTRO", "PIRES", "MELO", "SALES", "FONSECA", "MOTA", "GUIMARÃES", "NOGUEIRA", "XAVIER",
    "BEZERRA", "QUEIROZ", "SIQUEIRA", "TAVARES", "LEITE", "BORGES", "PACHECO", "AGUIAR", "VASCONCELOS", "BRITO",
    "DUARTE", "COELHO", "PRADO", "ASSIS", "FIGUEIREDO", "MAGALHÃES", "PEIXOTO", "RESENDE", "SAMPAIO", "TOLEDO",
};
// Inserted by personName before a surname, one draw per surname.
const char* const kParticles[] = {"DA", "DE", "DOS", "DAS", "DO"};
const char* const kBusiness[] = {
    "COMÉRCIO DE ELETRÔNICOS", "MATERIAIS ELÉTRICOS", "INFORMÁTICA", "TRANSPORTES", "SUPERMERCADO",
    "CONSTRUÇÕES", "PADARIA", "AUTO PEÇAS", "FARMÁCIA", "DISTRIBUIDORA", "ASSISTÊNCIA TÉCNICA", "HOTEL",
    "RESTAURANTE", "CONTABILIDADE", "ESCOLA", "CLÍNICA", "MÓVEIS", "TELECOMUNICAÇÕES", "AGROPECUÁRIA", "PAPELARIA",
};
const char* const kSuffix[] = {"LTDA", "LTDA ME", "ME", "EIRELI", "S/A", "EPP"};
// Repeats act as weights: RUA is 3 of the 9 entries and AVENIDA 2, so plain streets come out most
// often.
const char* const kStreetType[] = {"RUA", "RUA", "RUA", "AVENIDA", "AVENIDA", "TRAVESSA", "ALAMEDA", "PRAÇA", "ESTRADA"};
const char* const kStreetName[] = {
    "SETE DE SETEMBRO", "QUINZE DE NOVEMBRO", "DOM PEDRO II", "TIRADENTES", "SANTOS DUMONT", "GETÚLIO VARGAS",
    "RUI BARBOSA", "MARECHAL DEODORO", "JOSÉ BONIFÁCIO", "BARÃO DO RIO BRANCO", "DUQUE DE CAXIAS", "CASTRO ALVES",
    "MACHADO DE ASSIS", "DAS FLORES", "DOS IPÊS", "DAS PALMEIRAS", "SÃO JOÃO", "SÃO JOSÉ", "BRASIL", "PAULISTA",
    "INDEPENDÊNCIA", "DA REPÚBLICA", "PRINCESA ISABEL", "PRESIDENTE KENNEDY", "JUSCELINO KUBITSCHEK",
    "FLORIANO PEIXOTO", "CARLOS GOMES", "VOLUNTÁRIOS DA PÁTRIA", "DOS ANDRADAS", "AFONSO PENA", "OSVALDO CRUZ",
    "VINTE E CINCO DE MARÇO", "DAS ACÁCIAS", "DOS BANDEIRANTES", "ANITA GARIBALDI", "BENJAMIN CONSTANT",
};
const char* const kDistricts[] = {
    "CENTRO", "JARDIM AMÉRICA", "VILA NOVA", "SÃO CRISTÓVÃO", "BOA VISTA", "SANTA MÔNICA", "JARDIM EUROPA",
    "VILA MARIANA", "BELA VISTA", "LIBERDADE", "SANTO ANTÔNIO", "NOSSA SENHORA APARECIDA", "PARQUE INDUSTRIAL",
    "JARDIM PAULISTA", "CIDADE NOVA", "SÃO FRANCISCO", "ALTO DA BOA VISTA", "VILA ESPERANÇA", "JARDIM DAS FLORES",
    "BOM JESUS", "SANTA LUZIA", "PLANALTO", "MORADA DO SOL", "JARDIM PRIMAVERA", "VILA REDENTORA", "ESPLANADA",
};

const char* const kParts[] = {
    "TELA LCD", "DISPLAY TOUCH", "BATERIA", "CONECTOR DE CARGA", "ALTO FALANTE", "CAPACITOR ELETROLÍTICO",
    "RESISTOR", "TRANSISTOR", "CIRCUITO INTEGRADO", "FONTE CHAVEADA", "PLACA PRINCIPAL", "CONTROLE REMOTO",
    "CABO FLAT", "FUSÍVEL", "DIODO", "TRANSFORMADOR", "MOTOR", "CORREIA", "BARRA DE LED", "FLYBACK",
    "REGULADOR DE TENSÃO", "CHAVE TÁCTIL", "TECLADO", "CARREGADOR", "CAMPAINHA", "MICROFONE", "SENSOR",
    "PLACA FONTE", "PLACA T-CON", "INVERTER", "CABEÇOTE", "LENTE ÓPTICA", "ENGRENAGEM", "RESISTÊNCIA",
    "TERMOSTATO", "VENTOINHA", "CAPA TRASEIRA", "CÂMERA TRASEIRA", "BOTÃO POWER", "CONECTOR HDMI",
};
// The three empty entries mean about 3 picks in 22 give no spec. part tests for an empty pick so
// it adds no trailing space.
const char* const kSpecs[] = {
    "", "", "", "470UF 25V", "1000UF 16V", "2A 250V", "10K 1/4W", "12V 2A", "5V 1A", "BIVOLT", "110V", "220V",
    "32 POL", "43 POL", "50 POL", "3000MAH", "4000MAH", "USB-C", "MICRO USB", "ORIGINAL", "PARALELA", "COM ARO",
};
const char* const kServices[] = {
    "SERVIÇO DE TROCA DE TELA", "MÃO DE OBRA CONSERTO", "LIMPEZA INTERNA", "REPARO EM PLACA", "TROCA DE BATERIA",
    "ORÇAMENTO", "INSTALAÇÃO", "VISITA TÉCNICA", "REVISÃO GERAL", "TROCA DE CONECTOR", "SOLDA EM COMPONENTE",
    "ATUALIZAÇÃO DE SOFTWARE", "DESOXIDAÇÃO", "REGULAGEM", "TROCA DE BARRA DE LED",
};

// This overload takes the count explicitly, for the exported tables that other files see only
// through their k*Count constants. The template below reads the size from the array type. Both
// copy the chosen C string into a std::string.
std::string pick(Rng& r, const char* const* a, int n) { return a[r.below(std::uint64_t(n))]; }
template <std::size_t N>
std::string pick(Rng& r, const char* const (&a)[N]) { return a[r.below(N)]; }

// Each character comes from its own r.below(10) draw, so leading zeros are kept. phone slices the
// result by position.
std::string digits(Rng& r, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('0' + r.below(10));
    return s;
}

// Weighted sum of the first n digits, reduced mod 11. A remainder of 0 or 1 gives check digit 0;
// any other gives 11 minus the remainder. Example: a sum of 295 leaves 9, so the digit is 2.
int mod11(const int* d, int n, const int* weights)
{
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += d[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// d must have 11 slots. The first check digit uses weights 10..2 on nine digits. The second uses
// weights 11..2 on those nine plus d[9], so the two calls must stay in this order. Example: base
// 111444777 sums to 162, remainder 8, so the first digit is 3. The sum then becomes 204, remainder
// 6, so the second digit is 5, giving 11144477735.
void cpfDigits(int* d)
{
    static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    d[9] = mod11(d, 9, w1);
    d[10] = mod11(d, 10, w2);
}

// Same scheme over 14 slots. Weights 5..2,9..2 cover the twelve base digits, and 6..2,9..2 cover
// those plus d[12], so d[12] must be set before the second call.
void cnpjDigits(int* d)
{
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    d[12] = mod11(d, 12, w1);
    d[13] = mod11(d, 13, w2);
}

// Copies only decimal digits and skips dots, slashes, dashes and any other character. It returns
// -1 as soon as a digit beyond max appears, so out is never written past max. A shorter input
// returns its smaller count.
int onlyDigits(const std::string& text, int* out, int max)
{
    int n = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (n == max)
                return -1;
            out[n++] = c - '0';
        }
    }
    return n;
}

} // namespace

const char* const kBrands[] = {
    "SAMSUNG", "LG", "SONY", "PHILIPS", "PANASONIC", "MOTOROLA", "XIAOMI", "APPLE", "PHILCO", "BRITÂNIA",
    "MULTILASER", "POSITIVO", "AOC", "SEMP TCL", "ELECTROLUX", "MONDIAL", "ARNO", "CCE", "GRADIENTE", "TOSHIBA",
    "DELL", "LENOVO", "ACER", "HP", "EPSON", "BRASTEMP", "CONSUL", "NOKIA", "JBL", "PIONEER",
};
const int kBrandCount = sizeof(kBrands) / sizeof(kBrands[0]);
const char* const kDevices[] = {
    "TELEVISOR", "CELULAR", "NOTEBOOK", "MICROONDAS", "APARELHO DE SOM", "TABLET", "MONITOR", "IMPRESSORA",
    "DVD PLAYER", "HOME THEATER", "VIDEOGAME", "CAIXA DE SOM", "LIQUIDIFICADOR", "VENTILADOR", "AR CONDICIONADO",
    "COMPUTADOR", "RÁDIO AUTOMOTIVO", "MÁQUINA DE LAVAR", "GELADEIRA", "FERRO ELÉTRICO",
};
const int kDeviceCount = sizeof(kDevices) / sizeof(kDevices[0]);
const char* const kDefects[] = {
    "NÃO LIGA", "SEM IMAGEM", "SEM SOM", "TELA QUEBRADA", "NÃO CARREGA", "DESLIGA SOZINHO", "CHIADO NO SOM",
    "IMAGEM CORTANDO", "AQUECENDO MUITO", "CAIU NA ÁGUA", "NÃO LÊ DISCO", "TECLAS FALHANDO", "BARULHO NO MOTOR",
    "NÃO ESQUENTA", "LISTRAS NA TELA", "CONTROLE NÃO FUNCIONA", "NÃO CONECTA NO WI-FI", "BATERIA VICIADA",
};
const int kDefectCount = sizeof(kDefects) / sizeof(kDefects[0]);
const char* const kDepartments[] = {
    "PEÇAS TV", "PEÇAS CELULAR", "PEÇAS INFORMÁTICA", "COMPONENTES", "ACESSÓRIOS", "ÁUDIO E VÍDEO",
    "ELETROPORTÁTEIS", "LINHA BRANCA", "FERRAMENTAS", "SERVIÇOS", "CABOS E CONECTORES", "BATERIAS E FONTES",
};
const int kDepartmentCount = sizeof(kDepartments) / sizeof(kDepartments[0]);

// Starts with a given name, then may add a second one behind r.percent(35); that second name is
// drawn independently and can repeat the first. It then adds 1 + r.below(3) surnames, each of
// which may be preceded by a particle behind r.percent(25).
std::string personName(Rng& r, bool female)
{
    std::string s = female ? pick(r, kFemale) : pick(r, kMale);
    if (r.percent(35))
        s += ' ' + (female ? pick(r, kFemale) : pick(r, kMale));
    const int surnames = 1 + int(r.below(3));
    for (int i = 0; i < surnames; ++i) {
        if (r.percent(25))
            s += ' ' + pick(r, kParticles);
        s += ' ' + pick(r, kSurnames);
    }
    return s;
}

// The two surnames around "&" are drawn independently and may be equal. The business word and the
// legal suffix always follow.
std::string companyName(Rng& r)
{
    std::string s = pick(r, kSurnames);
    if (r.percent(40))
        s += " & " + pick(r, kSurnames);
    return s + ' ' + pick(r, kBusiness) + ' ' + pick(r, kSuffix);
}

std::string street(Rng& r) { return pick(r, kStreetType) + ' ' + pick(r, kStreetName); }
std::string district(Rng& r) { return pick(r, kDistricts); }

// The five-digit part is the city base plus r.below(900). It is printed as thousands and
// remainder, then three more random digits follow. Example: SANTOS 11000 + 345 = 11345 with a draw
// of 7 gives "11.345-007".
std::string cep(Rng& r, const City& c)
{
    char buf[32];
    const int five = c.cepBase + int(r.below(900));
    std::snprintf(buf, sizeof buf, "%02d.%03d-%03d", five / 1000, five % 1000, int(r.below(1000)));
    return buf;
}

// The number after the area code starts with 9 for mobile or 3 for landline, followed by seven
// random digits split after the third. Example: area code 11, mobile, digits 1234567 gives
// "(11)9123-4567".
std::string phone(Rng& r, const City& c, bool mobile)
{
    const std::string d = digits(r, 7);
    return std::string("(") + c.ddd + ")" + (mobile ? "9" : "3") + d.substr(0, 3) + "-" + d.substr(3);
}

// The nine base digits are redrawn whenever all of them are equal, so a base such as 111111111 is
// never produced. cpfDigits then fills d[9] and d[10].
std::string cpf(Rng& r)
{
    int d[11];
    do {
        for (int i = 0; i < 9; ++i)
            d[i] = int(r.below(10));
    } while (d[0] == d[1] && d[1] == d[2] && d[2] == d[3] && d[3] == d[4] && d[4] == d[5] && d[5] == d[6]
             && d[6] == d[7] && d[7] == d[8]);
    cpfDigits(d);
    char buf[20];
    std::snprintf(buf, sizeof buf, "%d%d%d.%d%d%d.%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8],
                  d[9], d[10]);
    return buf;
}

// The loop fills eight digits, and d[0] is then overwritten with 1..9, so the number never starts
// with 0.
std::string cnpj(Rng& r)
{
    int d[14];
    for (int i = 0; i < 8; ++i)
        d[i] = int(r.below(10));
    d[0] = 1 + int(r.below(9));
    // The branch digits are fixed before cnpjDigits runs, because both check digits are weighted
    // over them.
    d[8] = 0, d[9] = 0, d[10] = 0, d[11] = 1; // head office "/0001"
    cnpjDigits(d);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d%d.%d%d%d.%d%d%d/%d%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7],
                  d[8], d[9], d[10], d[11], d[12], d[13]);
    return buf;
}

// Any text holding exactly 11 digits is checked, formatted or bare. Example: both "111.444.777-35"
// and "11144477735" pass. The given check digits are saved before cpfDigits overwrites them in the
// local copy.
bool cpfValid(const std::string& text)
{
    int d[11];
    if (onlyDigits(text, d, 11) != 11)
        return false;
    const int a = d[9], b = d[10];
    cpfDigits(d);
    return d[9] == a && d[10] == b;
}

// Needs exactly 14 digits anywhere in the text. The last two are saved and then compared with the
// recomputed ones.
bool cnpjValid(const std::string& text)
{
    int d[14];
    if (onlyDigits(text, d, 14) != 14)
        return false;
    const int a = d[12], b = d[13];
    cnpjDigits(d);
    return d[12] == a && d[13] == b;
}

// The model is two random capital letters followed by r.range(10, 9999). The descricao field joins
// part name, brand and model, plus a spec only when the spec pick is not empty. The aplicacao
// field pairs a device with the same brand.
ProductText part(Rng& r)
{
    ProductText p;
    p.marca = pick(r, kBrands, kBrandCount);
    char model[16];
    std::snprintf(model, sizeof model, "%c%c%d", char('A' + r.below(26)), char('A' + r.below(26)),
                  int(r.range(10, 9999)));
    p.modelo = model;
    const std::string detalhe = pick(r, kSpecs);
    p.descricao = pick(r, kParts) + ' ' + p.marca + ' ' + p.modelo + (detalhe.empty() ? "" : ' ' + detalhe);
    p.aplicacao = pick(r, kDevices, kDeviceCount) + ' ' + p.marca;
    return p;
}

// modelo is left empty. marca is set only on the r.percent(50) branch, where the brand is also
// appended to descricao. aplicacao is the bare device drawn for the description.
ProductText service(Rng& r)
{
    ProductText p;
    const std::string device = pick(r, kDevices, kDeviceCount);
    p.descricao = pick(r, kServices) + ' ' + device;
    if (r.percent(50)) {
        p.marca = pick(r, kBrands, kBrandCount);
        p.descricao += ' ' + p.marca;
    }
    p.aplicacao = device;
    return p;
}

} // namespace bench::br
