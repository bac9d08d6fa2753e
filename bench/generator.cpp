/*
 * Builds a synthetic shop and loads it into the database named by the connection. Writer writes
 * one tab-separated file per table into a temporary folder, and each section draws from its own
 * random stream derived from the seed. Its order matters: suppliers, employees and products must
 * exist in memory before orders pick from them, and orders must run before clients, whose
 * registration and visit dates come from the orders. generateShop then loads each file into its
 * table, in the order the files were created, through LOAD DATA LOCAL INFILE or batched INSERTs.
 * Columns the table lacks are skipped and reported, and the report gathers row counts and timings.
 */
#include "generator.h"

#include "brdata.h"
#include "db/sql.h"
#include "rng.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

using Cents = long long;

// One tab-separated load file. The generated texts never hold tabs, newlines
// or backslashes, so fields need no escaping; "\N" is NULL.
class Tsv {
public:
    // Opens in binary mode so the '\n' row ends reach the file unchanged on every platform. The 1
    // MiB reserve matches the flush threshold in end(), so the buffer rarely grows past it.
    Tsv(const QString& path, const char* table, std::vector<std::string> columns)
        : m_path(path), m_table(table), m_columns(std::move(columns))
    {
        m_file = std::fopen(QFile::encodeName(path).constData(), "wb");
        if (!m_file)
            throw db::Error(QStringLiteral("Não foi possível criar %1").arg(path));
        m_buf.reserve(1 << 20);
    }
    // Closing flushes whatever rows are still buffered.
    ~Tsv() { close(); }

    // A second call does nothing, because m_file is cleared after the first; writeAll closes every
    // file before loading and the destructor may close it again.
    void close()
    {
        if (!m_file)
            return;
        flush();
        std::fclose(m_file);
        m_file = nullptr;
    }

    // Fields go in as given, with no escaping, which relies on the texts holding no tab, newline
    // or backslash.
    Tsv& s(const std::string& v) { sep(); m_buf += v; return *this; }
    Tsv& s(const char* v) { sep(); m_buf += v; return *this; }
    // Cut to the column's width in characters (UTF-8).
    Tsv& s(const std::string& v, int width)
    {
        sep();
        int chars = 0;
        std::size_t i = 0;
        for (; i < v.size(); ++i) {
            // A byte of the form 10xxxxxx continues a character, so only the other bytes advance
            // the count. The test stops at the first byte of character number width+1.
            if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && chars++ == width)
                break;
        }
        std::size_t end = i;
        while (end > 0 && v[end - 1] == ' ')
            --end;
        m_buf.append(v, 0, end);
        return *this;
    }
    Tsv& n(long long v) { sep(); m_buf += std::to_string(v); return *this; }
    // Writes cents as a decimal with the sign taken apart, so 12345 gives "123.45" and -5 gives
    // "-0.05" rather than a negative remainder.
    Tsv& money(Cents c)
    {
        sep();
        char b[32];
        std::snprintf(b, sizeof b, "%s%lld.%02lld", c < 0 ? "-" : "", (c < 0 ? -c : c) / 100, (c < 0 ? -c : c) % 100);
        m_buf += b;
        return *this;
    }
    // A fixed-point value held as an integer with `places` decimals.
    Tsv& fixed(long long v, int places)
    {
        sep();
        long long p = 1;
        for (int i = 0; i < places; ++i)
            p *= 10;
        char b[40];
        std::snprintf(b, sizeof b, "%lld.%0*lld", v / p, places, v % p);
        m_buf += b;
        return *this;
    }
    // "\N" is the NULL marker that LOAD DATA reads, and loadWithInserts turns it into a null value
    // too.
    Tsv& null() { sep(); m_buf += "\\N"; return *this; }
    // Resetting m_first means the next row starts without a tab. The buffer is written out once it
    // comes within 4 KiB of 1 MiB.
    void end()
    {
        m_buf += '\n';
        m_first = true;
        ++m_rows;
        if (m_buf.size() > (1 << 20) - 4096)
            flush();
    }

    QString path() const { return m_path; }
    const char* table() const { return m_table; }
    const std::vector<std::string>& columns() const { return m_columns; }
    qint64 rows() const { return m_rows; }

private:
    // Puts a tab before every field of a row except the first.
    void sep()
    {
        if (!m_first)
            m_buf += '\t';
        m_first = false;
    }
    void flush()
    {
        // A short write throws, so a full disk stops the generation instead of leaving a truncated
        // load file.
        if (!m_buf.empty() && std::fwrite(m_buf.data(), 1, m_buf.size(), m_file) != m_buf.size())
            throw db::Error(QStringLiteral("Falha ao gravar %1").arg(m_path));
        m_buf.clear();
    }

    QString m_path;
    // Points at the string literal the writer passes to open(), which lives for the whole program.
    const char* m_table;
    std::vector<std::string> m_columns;
    std::FILE* m_file = nullptr;
    std::string m_buf;
    bool m_first = true;
    qint64 m_rows = 0;
};

// What order lines need of each product: prices in cents, commission in whole percent and whether
// it is a service, indexed by codprod-1.
struct Product {
    Cents punit;
    Cents pcusto;
    int percomis; // whole percent
    bool service;
};

struct Employee {
    std::string nome;
    bool tecnico;
};

std::vector<std::string> cols(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// Keeps the files it opens, plus what later tables draw from: supplier and section counts,
// technician and seller codes, product prices, and each client's first and last visit.
class Writer {
public:
    // The window ends on endDate and starts years*365 days earlier. Every date string from 100*366
    // days before the start to 400 days after the end is made once, so date() is a plain lookup.
    // With 3 years that is 38,096 strings.
    Writer(const GenerateOptions& o, const QString& dir) : m_o(o), m_dir(dir)
    {
        m_endJd = o.endDate.toJulianDay();
        m_startJd = m_endJd - qint64(o.sizes.years) * 365;
        // Birth dates reach a century back; instalments fall due up to a year ahead.
        m_dateBase = m_startJd - 100 * 366;
        for (qint64 jd = m_dateBase; jd <= m_endJd + 400; ++jd)
            m_dates.push_back(QDate::fromJulianDay(jd).toString(Qt::ISODate).toStdString());
    }

    // Kept in creation order, which is also the order generateShop loads them.
    std::vector<std::unique_ptr<Tsv>> files;

    void writeAll()
    {
        writeCities();
        writeRegistries();
        writeEmployees();
        writeProducts();
        writeOrders(); // also learns each client's first and last visit
        writeClients();
        writePayables();
        for (auto& f : files)
            f->close();
    }

private:
    // The Julian day must lie between m_dateBase and 400 days past the end, since anything outside
    // indexes past the vector.
    const std::string& date(qint64 jd) const { return m_dates[std::size_t(jd - m_dateBase)]; }
    // The file is named after its table inside the work folder. The reference stays valid because
    // the vector holds the Tsv through a unique_ptr.
    Tsv& open(const char* table, std::vector<std::string> columns)
    {
        files.push_back(std::make_unique<Tsv>(m_dir + QLatin1Char('/') + QLatin1String(table) + QStringLiteral(".tsv"),
                                              table, std::move(columns)));
        return *files.back();
    }
    // Each section seeds its own stream from the seed and a fixed number, so one section's draws
    // never shift another's.
    Rng stream(std::uint64_t k) const { return Rng(m_o.seed * 0x100000001b3ULL + k); }
    const char* time(Rng& r, char* buf) const
    {
        // The buffer needs 9 bytes, for "HH:MM:SS" and the terminator, and the caller's buffer is
        // 12.
        std::snprintf(buf, 9, "%02d:%02d:%02d", int(r.range(8, 18)), int(r.below(60)), int(r.below(60)));
        return buf;
    }

    void writeCities()
    {
        Tsv& t = open("cadcidade", cols({"codcidade", "cidade", "uf"}));
        // City names are cut to 20 characters to fit the column.
        for (int i = 0; i < br::kCityCount; ++i)
            t.n(i + 1).s(br::kCities[i].name, 20).s(br::kCities[i].uf).end();
    }

    void writeRegistries()
    {
        // Departments are numbered from 1, and each has five sections. Section code i+1 belongs to
        // department i/5+1, so code 7 (i=6) is "IMPORTADO - " followed by the second department's
        // name.
        Rng r = stream(1);
        Tsv& d = open("caddepartamento", cols({"coddepto", "departamento"}));
        for (int i = 0; i < br::kDepartmentCount; ++i)
            d.n(i + 1).s(br::kDepartments[i]).end();
        static const char* const kSections[] = {"NACIONAL", "IMPORTADO", "ORIGINAL", "PARALELO", "USADO"};
        Tsv& s = open("cadsecao", cols({"codsecao", "coddepto", "secao"}));
        for (int i = 0; i < br::kDepartmentCount * 5; ++i)
            s.n(i + 1).n(i / 5 + 1).s(std::string(kSections[i % 5]) + " - " + br::kDepartments[i / 5], 50).end();
        m_sections = br::kDepartmentCount * 5;

        Tsv& f = open("cadfornec", cols({"codfornec", "fornecedor", "fantasia", "cgc", "endereco", "bairro", "cidade",
                                         "uf", "cep", "contato", "fornecgarantia", "diasgarantia", "diasentregapeca",
                                         "ativo"}));
        // The first 30 of the 200 suppliers give a 90-day warranty, and each device below points
        // at one of them through 1+i%30.
        m_suppliers = 200;
        for (int i = 0; i < m_suppliers; ++i) {
            const br::City& c = br::kCities[r.below(std::uint64_t(br::kCityCount))];
            const std::string name = br::companyName(r);
            f.n(i + 1).s(name, 90).s(name, 50).s(br::cnpj(r)).s(br::street(r) + ", " + std::to_string(r.range(1, 3000)), 60)
                .s(br::district(r), 50).s(c.name, 30).s(c.uf).s(br::cep(r, c)).s(br::personName(r, r.percent(50)), 50)
                .s(i < 30 ? "S" : "N").n(i < 30 ? 90 : 0).n(r.range(3, 30)).s("S").end();
        }

        Tsv& m = open("cadmarcas", cols({"codmarca", "marca"}));
        for (int i = 0; i < br::kBrandCount; ++i)
            m.n(i + 1).s(br::kBrands[i]).end();
        Tsv& a = open("cadaparelho", cols({"codaparelho", "aparelho", "codfornec", "diasdegarantia"}));
        for (int i = 0; i < br::kDeviceCount; ++i)
            a.n(i + 1).s(br::kDevices[i]).n(1 + i % 30).n(90).end();
    }

    void writeEmployees()
    {
        // Role is i%5: 0 and 1 are technicians and 2 and 3 are sellers. Role 4 alternates between
        // ATENDENTE (i%10==4) and GERENTE (i%10==9).
        Rng r = stream(2);
        Tsv& t = open("cadfunc", cols({"codfunc", "nome", "endereco", "bairro", "cidade", "cep", "cpf", "identidade",
                                       "sexo", "dtnascimento", "dtadmissao", "dtcadastro", "funcao", "recebecomissao",
                                       "especial", "comissaoespecial", "tipovendedor", "revenda"}));
        const br::City& c = br::kCities[0];
        for (qint64 i = 0; i < m_o.sizes.employees; ++i) {
            const bool female = r.percent(40);
            // Two of every five are technicians, two sellers, one at the counter or the office.
            const int role = int(i % 5);
            const bool tecnico = role < 2;
            const char* funcao = tecnico ? "TÉCNICO" : role < 4 ? "VENDEDOR" : (i % 10 == 4 ? "ATENDENTE" : "GERENTE");
            Employee e{br::personName(r, female), tecnico};
            // Hiring falls between a year before the window and years*300 days into it, and the
            // birth date is 18 to 50 years before hiring.
            const qint64 hired = m_startJd + r.range(-365, qint64(m_o.sizes.years) * 300);
            t.n(i + 1).s(e.nome, 50).s(br::street(r) + ", " + std::to_string(r.range(1, 2000)), 50).s(br::district(r), 30)
                .s(c.name, 30).s(br::cep(r, c)).s(br::cpf(r)).s(std::to_string(r.range(1000000, 99999999)))
                .s(female ? "F" : "M").s(date(hired - r.range(18 * 365, 50 * 365))).s(date(hired)).s(date(hired))
                .s(funcao).s(role < 4 ? "S" : "N").s("N").fixed(0, 2).s(role == 3 ? "E" : "I").s("N").end();
            m_employees.push_back(e);
        }
        // Codes are 1-based, matching the codfunc written above.
        for (std::size_t i = 0; i < m_employees.size(); ++i)
            (m_employees[i].tecnico ? m_technicians : m_sellers).push_back(int(i + 1));
        // An empty list is filled with code 1 so orders can always pick a technician or a seller.
        if (m_technicians.empty())
            m_technicians.push_back(1);
        if (m_sellers.empty())
            m_sellers.push_back(1);
    }

    void writeProducts()
    {
        // One in ten products is a service. Parts cost 0.50 to 600.00 and sell at 150–300% of cost
        // plus 0.99, so a cost of 1000 cents at 200% sells for 2099. Services sell for whole
        // amounts from 30 to 400.
        Rng r = stream(3);
        Tsv& t = open("cadprod", cols({"codprod", "descricao", "revenda", "coddepto", "codsecao", "codfornec",
                                       "codfabricante", "modelo", "aplicacao", "referencia", "posicao", "ean13", "und",
                                       "qtestoque", "pcompra", "pcusto", "punit", "vlmenorpreco", "comissionado",
                                       "percomis", "comissao", "dtcadastro", "dtultcompra", "dtultvenda", "tabpreco",
                                       "materiaprima", "excluido"}));
        for (qint64 i = 0; i < m_o.sizes.products; ++i) {
            const bool service = r.percent(10);
            const br::ProductText p = service ? br::service(r) : br::part(r);
            const Cents pcompra = service ? 0 : r.range(50, 60000);
            const Cents punit = service ? r.range(30, 400) * 100 : pcompra * r.range(150, 300) / 100 + 99;
            static const int kCommissions[] = {0, 0, 3, 5};
            const int percomis = service ? 10 : r.pick(kCommissions);
            // Services always go to department 10. The section is then drawn among that
            // department's five, following the layout made in writeRegistries.
            const int depto = service ? 10 : 1 + int(r.below(std::uint64_t(br::kDepartmentCount)));
            const qint64 registered = m_startJd + r.range(-200, qint64(m_o.sizes.years) * 365);
            char ean[16];
            // "789" plus ten zero-padded digits gives a 13-character code.
            std::snprintf(ean, sizeof ean, "789%010lld", (long long)(r.next() % 10000000000ULL));
            char posicao[16];
            std::snprintf(posicao, sizeof posicao, "%c%02d-%02d", char('A' + r.below(12)), int(r.range(1, 40)),
                          int(r.range(1, 10)));
            t.n(i + 1).s(p.descricao, 100).s(service ? "N" : "S").n(depto).n((depto - 1) * 5 + 1 + int(r.below(5)))
                .n(1 + qint64(r.below(std::uint64_t(m_suppliers))))
                .s(service ? std::string() : p.modelo + "-" + std::to_string(i + 1), 25).s(p.modelo, 50)
                .s(p.aplicacao, 50).s(std::to_string(100000 + i), 20).s(service ? "" : posicao).s(service ? "" : ean)
                .s(service ? "SV" : "UN").fixed(service ? 0 : r.range(0, 40) * 1000, 3).money(pcompra)
                .money(pcompra + pcompra / 10).money(punit).money(punit - punit / 10).s(percomis ? "S" : "N")
                .fixed(percomis * 10000, 4).n(0).s(date(std::min(registered, m_endJd)))
                .s(service ? date(m_startJd) : date(std::min(m_endJd, registered + r.range(0, 300))))
                .null().s("S").s("N").s(r.percent(2) ? "S" : "N").end();
            // The kept cost is cost plus 10% for parts and a quarter of the price for services;
            // order lines use this one.
            m_products.push_back({punit, service ? punit / 4 : pcompra + pcompra / 10, percomis, service});
        }
        for (std::size_t i = 0; i < m_products.size(); ++i)
            (m_products[i].service ? m_serviceIds : m_partIds).push_back(int(i + 1));
        // With no services, service draws fall back to parts, and the other way round, so
        // pickProduct never gets an empty list.
        if (m_serviceIds.empty())
            m_serviceIds = m_partIds;
        if (m_partIds.empty())
            m_partIds = m_serviceIds;
    }

    // Takes 70% of its picks from the first fifth of the list (at least one id), which is the
    // lowest codes. With 1,000 ids, 70% of picks land among the first 200. The list must not be
    // empty.
    int pickProduct(Rng& r, const std::vector<int>& ids)
    {
        // A fifth of the catalogue makes most of the sales.
        const std::uint64_t n = ids.size();
        const std::uint64_t popular = std::max<std::uint64_t>(1, n / 5);
        return ids[r.percent(70) ? r.below(popular) : r.below(n)];
    }

    void writeOrders()
    {
        // Orders come oldest first, and item and receivable codes count on across all orders. The
        // visit tables are indexed by codcli-1 and hold 0 where a client has no order.
        Rng r = stream(4);
        const qint64 clients = std::max<qint64>(1, m_o.sizes.clients);
        m_firstVisit.assign(std::size_t(clients), 0);
        m_lastVisit.assign(std::size_t(clients), 0);

        Tsv& p = open("pedido", cols({"numped", "tipoos", "status", "codcli", "dtpedido", "hrpedido", "dtprevisao",
                                      "hrpreventrega", "codusur", "codfunc", "tecnico", "comanda", "osgarantia",
                                      "tipoatendimento", "esperapeca", "codmarca", "marca", "cadaparelho", "modelo",
                                      "numeroserie", "voltagem", "cor", "defeito", "acessorios", "dtconclusaoos",
                                      "dtfatura", "codfuncfechaos", "funcfechaos", "estatistica", "codmoeda", "vltotal",
                                      "vldesconto", "percdesconto", "vlliquido", "vlcusto", "vlcomissao",
                                      "perccomiss"}));
        Tsv& it = open("pedidoitens", cols({"coditem", "numped", "codcli", "codprod", "qt", "xund", "ptabela", "punit",
                                            "pcusto", "vlbruto", "vldesc", "vlliq", "vlorigin", "vlcusto", "vlcomissao",
                                            "codfunc", "dtpedido", "comanda", "estatistica"}));
        Tsv& cr = open("contasreceber", cols({"codrec", "numped", "codcli", "parcela", "dtfaturamento", "dtvencimento",
                                              "dtquitacao", "vltotal", "vldesc", "vlliq", "moeda", "moedaorig",
                                              "acertado", "codconta", "codcaixa", "historico", "codusur", "nomeusur",
                                              "codusurbaixa"}));
        static const char* const kColors[] = {"PRETO", "BRANCO", "PRATA", "CINZA", "AZUL", "VERMELHO"};
        static const char* const kAccessories[] = {"NENHUM", "CONTROLE REMOTO", "CARREGADOR", "CABO DE FORÇA",
                                                   "CAPA E CARREGADOR", "BASE E CONTROLE"};
        static const int kLineWeights[] = {30, 25, 18, 12, 8, 7};
        static const char* const kMeans[] = {"", "DINHEIRO", "CARTÃO", "CHEQUE", "CREDIÁRIO"};

        const qint64 n = m_o.sizes.orders;
        const qint64 span = m_endJd - m_startJd + 1;
        const qint64 regulars = std::max<qint64>(1, clients / 10);
        qint64 item = 0, rec = 0;
        char hr[12];
        for (qint64 k = 0; k < n; ++k) {
            const qint64 numped = k + 1;
            // Spreads orders evenly from the first day to the last. With n=3 and a span of 1,096
            // days, they fall on the start, 547 days later and the end day; a single order falls
            // on the end day.
            const qint64 jd = m_startJd + (n > 1 ? k * (span - 1) / (n - 1) : span - 1);
            const qint64 age = m_endJd - jd;
            const bool os = r.percent(60);
            // Three in ten orders come from the first tenth of the clients.
            const qint64 codcli = 1 + (r.percent(30) ? r.below(std::uint64_t(regulars)) : r.below(std::uint64_t(clients)));
            const int codfunc = os ? m_technicians[r.below(m_technicians.size())] : m_sellers[r.below(m_sellers.size())];

            // State: old orders are nearly all billed; recent ones are spread over the open states.
            const char* status = nullptr;
            qint64 dtprev = jd + r.range(2, 10);
            qint64 dtfatura = 0;
            qint64 dtconclusao = 0;
            if (os) {
                // Orders older than 60 days are billed 97% of the time. Younger ones are billed 3%
                // per day of age, capped at 90%, so a 10-day-old order is billed 30% of the time
                // and one from the last day never is.
                const bool billed = age > 60 ? r.percent(97) : r.percent(int(std::min<qint64>(90, age * 3)));
                if (billed) {
                    status = "F";
                    // Billing falls near the forecast, kept between the order day and the end.
                    // Conclusion comes up to 2 days before billing, but not before the order.
                    dtfatura = std::clamp(dtprev + r.range(-2, 5), jd, m_endJd);
                    dtconclusao = std::max(jd, dtfatura - r.range(0, 2));
                } else {
                    const int s = int(r.below(100));
                    // Unbilled service orders are 45% A, 20% O, 15% P and 20% R. Only R gets a
                    // conclusion date, and P later marks esperapeca.
                    status = s < 45 ? "A" : s < 65 ? "O" : s < 80 ? "P" : "R";
                    if (*status == 'R')
                        dtconclusao = std::min(m_endJd, jd + r.range(1, std::max<qint64>(1, age)));
                }
            } else if (age > 2 || r.percent(50)) {
                // Counter sales are billed on their own day, except in the last two days, where
                // half stay unbilled.
                dtfatura = jd;
            }

            // Lines.
            int lines = 1;
            // Draws a number w from 0 to 99 and subtracts the weights while w reaches the current
            // one. w=40 gives 2 lines and w=99 runs to the cap of 6, so 1 to 6 lines come out 30,
            // 25, 18, 12, 8 and 7% of the time.
            for (int w = int(r.below(100)); w >= kLineWeights[lines - 1] && lines < 6; ++lines)
                w -= kLineWeights[lines - 1];
            Cents total = 0, custo = 0, comissao = 0;
            for (int l = 0; l < lines; ++l) {
                // Only a service order's first line can be a service, four times in five.
                const bool service = os && l == 0 && r.percent(80);
                const int codprod = pickProduct(r, service ? m_serviceIds : m_partIds);
                const Product& pr = m_products[std::size_t(codprod - 1)];
                // Services take quantity 1. Parts take 1 seven times in ten, otherwise 2 about two
                // times in three, else 3 to 5.
                const int qt = pr.service ? 1 : r.percent(70) ? 1 : r.percent(66) ? 2 : int(r.range(3, 5));
                const Cents ptabela = pr.punit;
                // One line in ten is sold 5–15% below the table price, and vldesc records the gap
                // between table and sold value.
                const Cents punit = r.percent(10) ? ptabela - ptabela * r.range(5, 15) / 100 : ptabela;
                const Cents vlbruto = ptabela * qt, vlliq = punit * qt, vlcusto = pr.pcusto * qt;
                // Commission is truncated to whole cents, so 2099 at 5% gives 104.
                const Cents vlcomissao = vlliq * pr.percomis / 100;
                total += vlliq;
                custo += vlcusto;
                comissao += vlcomissao;
                it.n(++item).n(numped).n(codcli).n(codprod).fixed(qt * 1000, 3).s(pr.service ? "SV" : "UN")
                    .money(ptabela).money(punit).money(pr.pcusto).money(vlbruto).money(vlbruto - vlliq).money(vlliq)
                    .money(vlliq).money(vlcusto).money(vlcomissao).n(codfunc).s(date(jd)).n(0).s("S").end();
            }
            // The order discount touches only the header totals; the lines keep their own values.
            const Cents desconto = r.percent(8) ? total * r.range(1, 10) / 100 : 0;
            const Cents liquido = total - desconto;

            const int brand = int(r.below(std::uint64_t(br::kBrandCount)));
            const int device = int(r.below(std::uint64_t(br::kDeviceCount)));
            const int moeda = int(r.range(1, 4));
            // Header fields are positional against the column list, so each branch must write the
            // same number of fields, with nulls where a value does not apply.
            p.n(numped).s(os ? "S" : "N");
            status ? p.s(status) : p.null();
            p.n(codcli).s(date(jd)).s(time(r, hr));
            // Only service orders have a forecast date and hour.
            if (os)
                p.s(date(dtprev)).s("00:00:00");
            else
                p.null().null();
            p.n(1 + qint64(r.below(5))).n(codfunc);
            os ? p.n(codfunc) : p.null();
            p.n(0);
            if (os) {
                // Device fields fill 12 columns (osgarantia through acessorios), matching the 12
                // nulls a sale writes.
                char serie[24];
                std::snprintf(serie, sizeof serie, "%c%09llu", char('A' + r.below(26)),
                              (unsigned long long)(r.next() % 1000000000ULL));
                p.s(r.percent(20) ? "S" : "N").s(r.percent(85) ? "I" : r.percent(66) ? "E" : "D")
                    .s(status && *status == 'P' ? "S" : "N").n(brand + 1).s(br::kBrands[brand]).n(device + 1)
                    .s(std::string(br::kDevices[device]).substr(0, 12) + " " + char('A' + r.below(26))
                           + std::to_string(r.range(100, 9999)), 30)
                    .s(serie).s(r.percent(70) ? "220V" : "110V").s(r.pick(kColors))
                    .s(br::kDefects[r.below(std::uint64_t(br::kDefectCount))]).s(r.pick(kAccessories));
            } else {
                for (int i = 0; i < 12; ++i)
                    p.null();
            }
            // Only orders with a conclusion date fill dtconclusaoos, and the three closing fields
            // that follow are written only for billed orders.
            dtconclusao ? p.s(date(dtconclusao)) : p.null();
            if (dtfatura)
                p.s(date(dtfatura)).n(1).s("ADMIN");
            else
                p.null().null().null();
            // Percentages are stored with 4 places as value*1,000,000/base. A discount of 500
            // cents on a total of 10000 gives 50000, written "5.0000". A zero total or net value
            // gives 0.
            p.s("S").n(moeda).money(total).money(desconto)
                .fixed(total ? desconto * 1000000 / total : 0, 4).money(liquido).money(custo).money(comissao)
                .fixed(liquido ? comissao * 1000000 / liquido : 0, 4).end();

            // Orders arrive in date order, so the first one seen sets the first visit and the
            // latest overwrites the last. Zero means no visit yet.
            auto& first = m_firstVisit[std::size_t(codcli - 1)];
            if (!first)
                first = jd;
            m_lastVisit[std::size_t(codcli - 1)] = jd;

            // Receivables of a billed order.
            if (!dtfatura || liquido <= 0)
                continue;
            char hist[64];
            // Half the orders billed in the last three days get one pending title: instalment "0",
            // not settled and unpaid.
            if (dtfatura >= m_endJd - 3 && r.percent(50)) {
                // Billed, not yet settled into instalments: the pending title.
                std::snprintf(hist, sizeof hist, "PEDIDO %lld", (long long)numped);
                cr.n(++rec).n(numped).n(codcli).s("0").s(date(dtfatura)).s(date(dtfatura)).null().money(liquido).money(0)
                    .money(liquido).n(moeda).s(kMeans[moeda]).s("N").n(1).n(1).s(hist).n(1).s("ADMIN").null().end();
                continue;
            }
            // Most pay at once; about one order in five is split into instalments.
            const int parts = (moeda == 1 || r.percent(75)) ? 1 : int(r.range(2, 6));
            const Cents share = liquido / parts;
            for (int i = 1; i <= parts; ++i) {
                // The remainder goes to the last instalment, so 1001 cents over 3 parts gives 333,
                // 333 and 335.
                const Cents value = i == parts ? liquido - share * (parts - 1) : share;
                // A single payment is due on the billing day, and instalments every 30 days after
                // it, which stays inside the date table's 400 days past the end.
                const qint64 due = parts == 1 ? dtfatura : dtfatura + 30 * i;
                qint64 paid = 0;
                // Titles due by the end are paid 96% of the time, the payment kept between billing
                // and the end. Later dues stay open.
                if (due <= m_endJd && r.percent(96))
                    paid = std::clamp(due + (parts == 1 ? 0 : r.range(-3, 10)), dtfatura, m_endJd);
                std::snprintf(hist, sizeof hist, "PEDIDO %lld PARCELA %d/%d", (long long)numped, i, parts);
                cr.n(++rec).n(numped).n(codcli).n(i).s(date(dtfatura)).s(date(due));
                paid ? cr.s(date(paid)) : cr.null();
                cr.money(value).money(0).money(value).n(moeda).s(kMeans[moeda]).s("S").n(1).n(1).s(hist).n(1)
                    .s("ADMIN");
                paid ? cr.n(1) : cr.null();
                cr.end();
            }
        }
    }

    void writeClients()
    {
        // Eight clients in ten live in one of the first three cities. A client with orders is
        // registered on its first visit, and one without on a random day in the window.
        Rng r = stream(5);
        Tsv& t = open("cadcliente", cols({"codcli", "cliente", "fantasia", "tipofj", "cpf", "cnpj", "ie", "endereco",
                                          "numero", "bairro", "cidade", "codcidade", "uf", "cep", "tel1", "tel2",
                                          "contato", "sexo", "dtnascimento", "dtcadastro", "dtprimeiroservico",
                                          "dtultvisita", "revenda"}));
        // Most clients live in the shop's own region.
        const int home = 3;
        for (qint64 i = 0; i < m_o.sizes.clients; ++i) {
            const int cityIndex = r.percent(80) ? int(r.below(home)) : int(r.below(std::uint64_t(br::kCityCount)));
            const br::City& c = br::kCities[cityIndex];
            const bool company = r.percent(12);
            const bool female = r.percent(52);
            const qint64 first = m_firstVisit[std::size_t(i)];
            const qint64 registered = first ? first : m_startJd + qint64(r.below(std::uint64_t(m_endJd - m_startJd + 1)));
            t.n(i + 1);
            // Companies take a trade name, CNPJ and state registration with no CPF. People take a
            // CPF and leave the other two null.
            if (company) {
                const std::string name = br::companyName(r);
                t.s(name, 150).s(name, 50).s("J").null().s(br::cnpj(r)).s(std::to_string(r.range(100000000, 999999999)));
            } else {
                t.s(br::personName(r, female), 150).null().s("F").s(br::cpf(r)).null().null();
            }
            t.s(br::street(r), 100).n(r.range(1, 3500)).s(br::district(r), 30).s(c.name, 30).n(cityIndex + 1).s(c.uf)
                .s(br::cep(r, c)).s(br::phone(r, c, true));
            r.percent(40) ? t.s(br::phone(r, c, false)) : t.null();
            // Companies get a contact name. People get a sex and a birth date 16 to 80 years
            // before registration.
            company ? t.s(br::personName(r, female), 50) : t.null();
            company ? t.null() : t.s(female ? "F" : "M");
            company ? t.null() : t.s(date(registered - r.range(16 * 365, 80 * 365)));
            t.s(date(registered));
            // Visit dates come from the orders, so clients without orders leave both null.
            if (first)
                t.s(date(first)).s(date(m_lastVisit[std::size_t(i)]));
            else
                t.null().null();
            t.s(company && r.percent(10) ? "S" : "N").end();
        }
    }

    void writePayables()
    {
        // Payables are spread over the window like orders and fall due 0 to 60 days after. Those
        // due by the end are paid 97% of the time, close to the due day and never after the end.
        // Amounts run from 20.00 to 8000.99.
        Rng r = stream(6);
        Tsv& t = open("contaspagar", cols({"coddebito", "codfornec", "numnota", "dtemissaonf", "dtlancamento",
                                           "dtvencimento", "dtpagamento", "valor", "vljuros", "vldesconto", "vlpago",
                                           "codconta", "codbanco", "codcaixa", "moeda", "historico", "quitado",
                                           "codusur", "nomeusur", "codusurbaixa"}));
        const qint64 n = m_o.sizes.payables;
        const qint64 span = m_endJd - m_startJd + 1;
        for (qint64 k = 0; k < n; ++k) {
            const qint64 jd = m_startJd + (n > 1 ? k * (span - 1) / (n - 1) : span - 1);
            const qint64 due = jd + r.range(0, 60);
            const Cents valor = r.range(20, 8000) * 100 + r.range(0, 99);
            const bool paid = due <= m_endJd && r.percent(97);
            const int numnota = int(r.range(1000, 999999));
            t.n(k + 1).n(1 + qint64(r.below(std::uint64_t(m_suppliers)))).n(numnota).s(date(jd)).s(date(jd))
                .s(date(due));
            paid ? t.s(date(std::min(m_endJd, due + r.range(-2, 3)))) : t.null();
            t.money(valor).money(0).money(0);
            paid ? t.money(valor) : t.null();
            t.n(2).n(1).n(1).s("DINHEIRO").s("NOTA FISCAL " + std::to_string(numnota)).s(paid ? "S" : "N").n(1)
                .s("ADMIN");
            paid ? t.n(1) : t.null();
            t.end();
        }
    }

    // A reference, so the options must outlive the Writer, as they do inside generateShop.
    const GenerateOptions& m_o;
    QString m_dir;
    // Julian day numbers. The window runs from m_startJd to m_endJd, and m_dateBase is the day of
    // m_dates[0].
    qint64 m_startJd = 0, m_endJd = 0, m_dateBase = 0;
    std::vector<std::string> m_dates;
    int m_sections = 0, m_suppliers = 0;
    std::vector<Employee> m_employees;
    std::vector<int> m_technicians, m_sellers;
    std::vector<Product> m_products;
    std::vector<int> m_serviceIds, m_partIds;
    std::vector<qint64> m_firstVisit, m_lastVisit;
};

// Column names come lower-cased, which suits matching against the writer's lower-case column
// names.
QSet<QString> tableColumns(const QString& table, const QString& conn)
{
    QSet<QString> out;
    for (const QVariantMap& r : db::rows(QStringLiteral("SELECT LOWER(column_name) AS c FROM information_schema.columns "
                                                        "WHERE table_schema = DATABASE() AND table_name = ?"),
                                         {table}, conn))
        out.insert(r.value(QStringLiteral("c")).toString());
    return out;
}

// The file's columns that the table has; the others are read into a dummy
// variable (LOAD DATA) or left out (INSERT), and reported.
QStringList targetColumns(const Tsv& f, const QSet<QString>& present, QStringList* missing)
{
    // Holds one entry per file column in the same order, empty where the table lacks it, so
    // positions stay aligned with the file's fields.
    QStringList out;
    for (const std::string& c : f.columns()) {
        const QString name = QString::fromStdString(c);
        if (present.contains(name)) {
            out << name;
        } else {
            out << QString();
            *missing << name;
        }
    }
    return out;
}

// A missing column reads into @skip, so its field is still consumed and the later fields land in
// the right columns.
void loadWithLoadData(const Tsv& f, const QStringList& target, const QString& conn)
{
    QStringList list;
    for (const QString& c : target)
        list << (c.isEmpty() ? QStringLiteral("@skip") : QLatin1Char('`') + c + QLatin1Char('`'));
    // The path is ours (a temporary folder); a file name cannot be a bound value.
    QString path = f.path();
    // Backslashes and single quotes are escaped because the path goes inside a quoted SQL literal.
    path.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    db::exec(QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE `%2` CHARACTER SET utf8mb4 "
                            "FIELDS TERMINATED BY '\\t' LINES TERMINATED BY '\\n' (%3)")
                 .arg(path, QLatin1String(f.table()), list.join(QLatin1Char(','))),
             {}, conn);
}

// Rows per statement are capped so the bound values stay near 60,000. pedidoitens, with 19
// columns, gets 1,000 rows and 19,000 values, while a 100-column table would get 600.
void loadWithInserts(const Tsv& f, const QStringList& target, const QString& conn)
{
    QStringList names;
    for (const QString& c : target)
        if (!c.isEmpty())
            names << QLatin1Char('`') + c + QLatin1Char('`');
    const int width = int(names.size());
    const int batch = std::max(1, std::min(1000, 60000 / std::max(1, width)));
    const QString head = QStringLiteral("INSERT INTO `%1` (%2) VALUES ").arg(QLatin1String(f.table()), names.join(QLatin1Char(',')));
    const QString one = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');

    QFile file(f.path());
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível ler %1").arg(f.path()));
    QVariantList values;
    int rows = 0;
    QString fullSql;
    auto flush = [&] {
        if (!rows)
            return;
        // The full-batch statement text is built once and reused, and only a short final batch
        // builds its own.
        const QString sql = rows == batch && !fullSql.isEmpty() ? fullSql : head + QStringList(rows, one).join(QLatin1Char(','));
        if (rows == batch)
            fullSql = sql;
        db::exec(sql, values, conn);
        values.clear();
        rows = 0;
    };
    // The whole file goes in one transaction. A line ends in '\n' only, and a field of "\N"
    // becomes a null value.
    db::transaction([&] {
        while (!file.atEnd()) {
            QByteArray line = file.readLine();
            if (line.endsWith('\n'))
                line.chop(1);
            const QList<QByteArray> fields = line.split('\t');
            // Fields whose column the table lacks are skipped, and so are fields beyond the target
            // list.
            for (int i = 0; i < fields.size() && i < target.size(); ++i) {
                if (target[i].isEmpty())
                    continue;
                values << (fields[i] == "\\N" ? QVariant() : QVariant(QString::fromUtf8(fields[i])));
            }
            if (++rows == batch)
                flush();
        }
        flush();
    }, conn);
}

// Reads the server setting, and any error counts as not allowed.
bool localInfileWorks(const QString& conn)
{
    try {
        return db::scalar(QStringLiteral("SELECT @@local_infile"), {}, conn).toInt() == 1;
    } catch (const db::Error&) {
        return false;
    }
}

} // namespace

GenerateReport generateShop(const GenerateOptions& o, const QString& conn)
{
    GenerateReport report;
    auto say = [&](const QString& s) {
        if (o.progress)
            o.progress(s);
    };
    // The folder name ends in a random suffix in place of XXXXXX, and QTemporaryDir removes it
    // with the load files when the function returns.
    QTemporaryDir tmp(o.workDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/morvek-bench-XXXXXX")
                                          : o.workDir + QStringLiteral("/morvek-bench-XXXXXX"));
    if (!tmp.isValid())
        throw db::Error(QStringLiteral("Não foi possível criar a pasta temporária dos arquivos de carga"));

    QElapsedTimer clock;
    clock.start();
    Writer w(o, tmp.path());
    w.writeAll();
    report.writeSeconds = clock.elapsed() / 1000.0;
    say(QStringLiteral("arquivos gerados em %1 s").arg(report.writeSeconds, 0, 'f', 1));

    clock.restart();
    // LOAD DATA is used only when asked for and the server allows it; otherwise every table goes
    // through INSERT.
    bool loadData = o.loadData && localInfileWorks(conn);
    report.method = loadData ? QStringLiteral("LOAD DATA LOCAL INFILE") : QStringLiteral("INSERT");
    // Empty tables, no unique or foreign-key checks: InnoDB builds the indexes by sorting.
    db::exec(QStringLiteral("SET SESSION unique_checks = 0, foreign_key_checks = 0"), {}, conn);
    for (const auto& f : w.files) {
        const QString table = QLatin1String(f->table());
        QStringList missing;
        const QStringList target = targetColumns(*f, tableColumns(table, conn), &missing);
        if (!missing.isEmpty())
            say(QStringLiteral("aviso: %1 não tem as colunas %2").arg(table, missing.join(QStringLiteral(", "))));
        // Each table is emptied before loading, so a second generation replaces the data.
        db::exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(table), {}, conn);
        QElapsedTimer t;
        t.start();
        if (loadData) {
            try {
                // On failure the partial load is truncated, and this file and every later one go
                // through INSERT.
                db::transaction([&] { loadWithLoadData(*f, target, conn); }, conn);
            } catch (const db::Error& e) {
                // The client library may refuse LOCAL INFILE although the server allows it.
                say(QStringLiteral("LOAD DATA recusado (%1); usando INSERT").arg(e.message()));
                loadData = false;
                report.method = QStringLiteral("INSERT");
                db::exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(table), {}, conn);
            }
        }
        if (!loadData)
            loadWithInserts(*f, target, conn);
        // Reports the rows written to the file, not a count read back from the table.
        report.rows.insert(table, f->rows());
        say(QStringLiteral("%1: %2 linhas em %3 s").arg(table).arg(f->rows()).arg(t.elapsed() / 1000.0, 0, 'f', 1));
    }
    // The checks switched off for the bulk load are switched back on for the rest of the session.
    db::exec(QStringLiteral("SET SESSION unique_checks = 1, foreign_key_checks = 1"), {}, conn);

    // The login of the login scenario, as a legacy plain-text row.
    db::execute(QStringLiteral("DELETE FROM cadusuario WHERE login = ?"), {kBenchLogin}, conn);
    // The login takes the lowest profile code, so cadperfil must hold at least one row.
    db::insert(QStringLiteral("INSERT INTO cadusuario (login, senha, perfil, status, depto, codcaixa) "
                              "VALUES (?, ?, (SELECT MIN(codperfil) FROM cadperfil), 'S', ?, 1)"),
               {kBenchLogin, kBenchPassword, QStringLiteral("BANCADA")}, conn);
    // Counts from the start of loading, so it includes the login insert.
    report.loadSeconds = clock.elapsed() / 1000.0;
    return report;
}

} // namespace bench
