/*
 * These tests drive the municipality look-up client against a local HTTPS server and a cache file
 * in a temporary folder. One table of states feeds both sides: the server's handler turns it into
 * JSON and the fixture writes it as cache lines, so a test decides which source knows a
 * municipality. The client reads the cache no earlier than its first search, so the file is
 * written or aged before searching. The paths the server received then tell which source answered.
 * Later tests swap the handler for oversized, out-of-range or deeply nested answers, and the last
 * goes through the shared client.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "fiscal/consultas/fsc_ibge.h"
#include "fiscal/consultas/ibge_lookups.h"
#include "platform/core/cp1252.h"
#include "standins/https_standin.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using Json = nlohmann::json;

struct Estado
{
    // Also the first two digits of the seven-digit municipality codes: 4300108 / 100000 = 43, the
    // row of RS.
    int codigo;
    const char *sigla;
    const char *nome;
    const char *regiao;
};

// The 27 rows are what the client takes for a complete set: a cache holding them all is used
// without asking the service for the states, while one with fewer rows costs a request.
const Estado kEstados[] = {
    {11, "RO", "Rondônia", "N"},
    {12, "AC", "Acre", "N"},
    {13, "AM", "Amazonas", "N"},
    {14, "RR", "Roraima", "N"},
    {15, "PA", "Pará", "N"},
    {16, "AP", "Amapá", "N"},
    {17, "TO", "Tocantins", "N"},
    {21, "MA", "Maranhão", "NE"},
    {22, "PI", "Piauí", "NE"},
    {23, "CE", "Ceará", "NE"},
    {24, "RN", "Rio Grande do Norte", "NE"},
    {25, "PB", "Paraíba", "NE"},
    {26, "PE", "Pernambuco", "NE"},
    {27, "AL", "Alagoas", "NE"},
    {28, "SE", "Sergipe", "NE"},
    {29, "BA", "Bahia", "NE"},
    {31, "MG", "Minas Gerais", "SE"},
    {32, "ES", "Espírito Santo", "SE"},
    {33, "RJ", "Rio de Janeiro", "SE"},
    {35, "SP", "São Paulo", "SE"},
    {41, "PR", "Paraná", "S"},
    {42, "SC", "Santa Catarina", "S"},
    {43, "RS", "Rio Grande do Sul", "S"},
    {50, "MS", "Mato Grosso do Sul", "CO"},
    {51, "MT", "Mato Grosso", "CO"},
    {52, "GO", "Goiás", "CO"},
    {53, "DF", "Distrito Federal", "CO"},
};

// Searches by code and falls back to the first row, RO, when the code is not in the table, so the
// returned reference is valid for whatever number comes in. The reference points into the static
// table and outlives the caller.
const Estado &estado(int codigo)
{
    for (const Estado &e : kEstados) {
        if (e.codigo == codigo)
            return e;
    }
    return kEstados[0];
}

// Municipalities of a state as the service lists them: SP has 645, a few with real names.
Json municipios(int codUF)
{
    // Started as an explicit array so that it stays a JSON list, whatever is pushed into it.
    Json lista = Json::array();
    const Estado &e = estado(codUF);
    const auto add = [&](int codigo, const std::string &nome) {
        // The JSON library turns a brace list into an object when each element is a pair that
        // begins with a string. The nesting depth therefore matters here: the state sits under
        // microrregiao, mesorregiao and UF, and one brace pair less would change the shape.
        lista.push_back(
            {{"id", codigo},
             {"nome", nome},
             {"microrregiao",
              {{"mesorregiao", {{"UF", {{"id", codUF}, {"sigla", e.sigla}, {"nome", e.nome}}}}}}}});
    };
    if (codUF == 35) {
        // The capital is added first although it sorts last among the names beginning with "São",
        // so the name search can show that its results come back sorted and not in the order of
        // the answer.
        add(3550308, "São Paulo");
        add(3548708, "São Bernardo do Campo");
        add(3548906, "São Carlos");
        add(3548500, "Santos");
        add(3552205, "Sorocaba");
        // Upper case on purpose: it must still match "São" and sort between "São Carlos" and "São
        // Paulo" when case and accents are ignored.
        add(3549805, "SÃO JOSÉ DO RIO PRETO");
        // Six named entries plus 639 generated ones give 645. The generated codes run from 3500005
        // to 3506385, below the named ones, which start at 3548500, so no code repeats.
        for (int i = 0; i < 639; ++i)
            add(3500000 + i * 10 + 5, "Municipio " + std::to_string(i));
    } else {
        // For RS this gives 4300108 and, in the next call, 4300207. The cache helper writes just
        // the first of the two, so finding the second shows that the service was asked.
        add(codUF * 100000 + 108, std::string("Capital de ") + e.sigla);
        // The same name goes into 26 states, which gives the exact search without a state many
        // candidates to reduce to one.
        add(codUF * 100000 + 207, "São Domingos");
    }
    return lista;
}

class IBGEFixture : public ::testing::Test
{
public:
    // A fatal failure here keeps the test body from running, so the tests can rely on a usable
    // folder and a listening server.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(https.isRunning());
        // Answers by path. The lambda captures nothing and builds its JSON from the static table
        // on each request, so it stays valid for as long as the server keeps it.
        https.setHandler([](const test::ReceivedRequest &r) {
            test::HttpsStandIn::Answer a;
            a.contentType = "application/json; charset=utf-8";
            const std::string path = r.path.toStdString();
            // This exact comparison has to come before the prefix test below: the bare states path
            // also begins with that prefix, has no digits after it, and would make std::stoi
            // throw.
            if (path == "/api/v1/localidades/estados/") {
                Json lista = Json::array();
                for (const Estado &e : kEstados)
                    lista.push_back({{"id", e.codigo},
                                     {"sigla", e.sigla},
                                     {"nome", e.nome},
                                     {"regiao", {{"sigla", e.regiao}, {"nome", "Região"}}}});
                a.body = QByteArray::fromStdString(lista.dump());
            } else if (path == "/api/v1/localidades/municipios") {
                Json todos = Json::array();
                for (const Estado &e : kEstados) {
                    for (const auto &m : municipios(e.codigo))
                        todos.push_back(m);
                }
                a.body = QByteArray::fromStdString(todos.dump());
            } else if (path.rfind("/api/v1/localidades/estados/", 0) == 0) {
                // The prefix is 28 characters long, so the two characters after it are the state
                // code: ".../estados/35/municipios" gives 35.
                a.body = QByteArray::fromStdString(municipios(std::stoi(path.substr(28, 2))).dump());
            } else if (path.rfind("/api/v1/pesquisas/indicadores/29167|29171/resultados/", 0) == 0) {
                Json area = Json::array(), pop = Json::array();
                for (const QByteArray &codigo : r.path.mid(52).split('|')) {
                    if (codigo.isEmpty())
                        continue;
                    // The answers name a municipality by six digits, without the last one of the
                    // code asked for: 3550308 / 10 = 355030. The client has to match the two
                    // forms.
                    const int seis = codigo.toInt() / 10;
                    // Two periods for the area, so a test can tell that the later one, 12.25, is
                    // taken and not the 10.5 of 2010.
                    area.push_back({{"localidade", std::to_string(seis)},
                                    {"res", {{"2010", "10.5"}, {"2022", "12.25"}}}});
                    pop.push_back({{"localidade", std::to_string(seis)}, {"res", {{"2022", "1500"}}}});
                }
                a.body = QByteArray::fromStdString(
                    Json::array({{{"id", 29167}, {"res", area}}, {{"id", 29171}, {"res", pop}}}).dump());
            } else {
                // An unexpected path gets an error status, so a wrongly built address shows up as
                // a failed look-up.
                a.status = 404;
            }
            return a;
        });
        cache = dir.filePath(QStringLiteral("FscIBGE.txt"));
        ibge.URLServico = https.baseUrl();
        ibge.ArquivoCAs = https.caBundle();
        // The file does not exist yet at this point. Tests that want a cache write it afterwards
        // and the client still finds it.
        ibge.SetCacheArquivo(cache);
    }

    // A cache file with these states and their municipalities (one each) plus extra lines.
    void gravaCache(const std::vector<int> &estados, const QStringList &extras = {})
    {
        // Opening for writing truncates, so a second call in the same test replaces the earlier
        // cache. The assertion inside needs a void function and, when it fails, ends this helper
        // and not the calling test.
        QFile f(cache);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int codigo : estados) {
            const Estado &e = estado(codigo);
            // A state line has seven fields and a municipality line six, and the municipalities
            // follow their state's line. The text is UTF-8, which is what the client itself writes
            // back.
            f.write(QStringLiteral("%1|%2|%3|%4|Região|0|0\n")
                        .arg(codigo)
                        .arg(e.sigla, QString::fromUtf8(e.nome), e.regiao)
                        .toUtf8());
            // Both uses of %2 take the state's letters. The values 1.5 and 100 differ from the
            // zeros that come with a municipality freshly fetched, so a test can recognise cached
            // figures.
            f.write(QStringLiteral("%1|Capital de %2|%3|%2|1.5|100\n")
                        .arg(codigo * 100000 + 108)
                        .arg(e.sigla)
                        .arg(codigo)
                        .toUtf8());
        }
        for (const QString &l : extras)
            f.write(l.toUtf8() + '\n');
    }

    // Copies the paths in the order received, so both the number of requests and their sequence
    // can be compared in one assertion.
    std::vector<QByteArray> caminhos() const
    {
        std::vector<QByteArray> r;
        for (const auto &p : https.requests())
            r.push_back(p.path);
        return r;
    }

    // Runs the call and hands back the text of the fiscal error, or an empty string when nothing
    // was thrown. Another kind of exception passes through and fails the test.
    QString falha(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EFscException &e) {
            return e.mensagem();
        }
        return {};
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to and
    // before the folder that holds its cache.
    QTemporaryDir dir;
    test::HttpsStandIn https;
    QString cache;
    fiscal::TFscIBGE ibge;
};

// The argument for gravaCache that makes the cache complete and keeps the client off the network.
std::vector<int> todosOsEstados()
{
    std::vector<int> r;
    for (const Estado &e : kEstados)
        r.push_back(e.codigo);
    return r;
}

TEST_F(IBGEFixture, FullCacheAnswersWithoutAnyRequest)
{
    gravaCache(todosOsEstados());
    int buscas = 0;
    // The event is expected once per search, even when the cache gives the answer and no request
    // is made.
    ibge.OnBuscaEfetuada = [&] { ++buscas; };

    ASSERT_EQ(ibge.BuscarPorCodigo(4300108), 1);

    const auto &c = ibge.Cidades()[0];
    EXPECT_EQ(c.Municipio, QStringLiteral("Capital de RS"));
    EXPECT_EQ(c.CodUF, 43);
    EXPECT_EQ(c.UF, QStringLiteral("RS"));
    EXPECT_DOUBLE_EQ(c.Area, 1.5);
    EXPECT_EQ(c.Populacao, 100);
    EXPECT_EQ(buscas, 1);
    EXPECT_TRUE(https.requests().empty());
}

TEST_F(IBGEFixture, CacheWrittenInTheWindowsCodePageIsReadWithItsAccents)
{
    gravaCache(todosOsEstados(), {QStringLiteral("3500207|São João da Boa Vista|35|SP|516.4|0")});
    QFile f(cache);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The helper wrote UTF-8, so the bytes are decoded and encoded again in the Windows code page.
    // There "ã" is the single byte E3, which followed by "o" is not valid UTF-8, and the reader
    // has to recognise that.
    const QByteArray windows = platform::toCp1252(QString::fromUtf8(f.readAll()));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(windows);
    // Closed before the search so that the buffered bytes are on disk when the client opens the
    // same path.
    f.close();

    ASSERT_EQ(ibge.BuscarPorCodigo(3500207), 1);
    EXPECT_EQ(ibge.Cidades()[0].Municipio, QStringLiteral("São João da Boa Vista"));
    ibge.SetIgnorarCaixaEAcentos(true);
    // The last argument, false, asks for a match on the beginning of the name, so "sao joao" finds
    // "São João da Boa Vista" once case and accents are ignored.
    EXPECT_EQ(ibge.BuscarPorNome(QStringLiteral("sao joao"), QStringLiteral("SP"), false), 1);
    EXPECT_TRUE(https.requests().empty());
}

TEST_F(IBGEFixture, PartialCacheAsksOnceForTheStatesAndKeepsTheCachedMunicipalities)
{
    // Also a 5-field line and one with a code that is no number: both are skipped.
    gravaCache({43, 35}, {QStringLiteral("4300207|Cinco Campos|43|RS|1"),
                          QStringLiteral("43x0306|Sem Número|43|RS|1|2")});

    ASSERT_EQ(ibge.BuscarPorCodigo(4300108), 1);
    // The service does know 4300207, so a result of 0 also shows that a state with cached
    // municipalities is not fetched again.
    EXPECT_EQ(ibge.BuscarPorCodigo(4300207), 0) << "a linha de 5 campos ficou de fora";
    EXPECT_EQ(ibge.BuscarPorCodigo(3500108), 1);
    // Three searches over two states cost one request: the states' list is completed once, and the
    // municipalities of RS and SP come from the file.
    EXPECT_EQ(caminhos(), std::vector<QByteArray>{"/api/v1/localidades/estados/"});

    // A state missing from the cache is fetched and the cache rewritten with it.
    ASSERT_EQ(ibge.BuscarPorCodigo(3300108), 1);
    // RJ was not in the cache, so its municipalities are asked for by state, and not as the whole
    // country's list.
    EXPECT_EQ(caminhos().back(), QByteArray("/api/v1/localidades/estados/33/municipios"));
    QFile f(cache);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(
        QStringLiteral("33|RJ|Rio de Janeiro|SE|Região|0|0\n3300108|Capital de RJ|33|RJ|0|0\n")))
        << texto.toStdString();
    // The file is rewritten from what the client holds in memory, so a line skipped on reading is
    // gone afterwards.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cinco Campos")));
}

TEST_F(IBGEFixture, CacheOlderThanItsValidityIsDeletedAndFetchedAgain)
{
    gravaCache(todosOsEstados());
    {
        // Setting the time needs an open file, and read-write mode keeps the contents. The block
        // closes the file before the client has to delete it.
        QFile f(cache);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addDays(-11), QFileDevice::FileModificationTime));
    }
    ibge.CacheDiasValidade = 10;

    // The aged cache does not have 4300207, so finding it proves that the file was dropped and the
    // state read from the service.
    ASSERT_EQ(ibge.BuscarPorCodigo(4300207), 1);

    EXPECT_EQ(ibge.Cidades()[0].Municipio, QStringLiteral("São Domingos"));
    EXPECT_EQ(caminhos(), (std::vector<QByteArray>{"/api/v1/localidades/estados/",
                                                   "/api/v1/localidades/estados/43/municipios"}));
    EXPECT_TRUE(QFile::exists(cache)) << "gravado de novo";
}

TEST_F(IBGEFixture, CacheAgeCountsWholeDaysFromTheFileToNow)
{
    // A fixed clock early in the day; the file's time is the clock less whole days and hours.
    const QDateTime agora(QDate(2024, 3, 5), QTime(9, 0));
    struct Caso
    {
        int dias;
        int horas;
        bool descartado;
    };
    // The limit is 10 days. Ten days and 23 hours before 5 March 2024 at 09:00 is 23 February at
    // 10:00: eleven calendar dates apart but ten full days, so the cache stays. At exactly eleven
    // full days it goes.
    const Caso casos[] = {
        {10, 23, false}, // ten whole days, though eleven dates back
        {10, 0, false},
        {11, 0, true},
        {11, 1, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 dias e %2 horas").arg(c.dias).arg(c.horas).toStdString());
        // The server's request list grows across the cases, so each case compares with the size it
        // had at its start.
        const size_t antes = https.requests().size();
        // A new client per case, because one that had already loaded its lists would not look at
        // the file's age again in the same way.
        fiscal::TFscIBGE consulta;
        consulta.URLServico = https.baseUrl();
        consulta.ArquivoCAs = https.caBundle();
        consulta.SetCacheArquivo(cache);
        consulta.CacheDiasValidade = 10;
        // Replaces the client's clock, which keeps the result independent of the hour at which the
        // test runs.
        consulta.Relogio = [agora] { return agora; };
        // Has to precede the change of the file time, since writing sets the modification time to
        // the real present.
        gravaCache(todosOsEstados());
        {
            QFile f(cache);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(agora.addDays(-c.dias).addSecs(-3600 * c.horas),
                                      QFileDevice::FileModificationTime));
        }

        // The cache holds only the capital of each state; the service also knows 4300207.
        EXPECT_EQ(consulta.BuscarPorCodigo(4300207), c.descartado ? 1 : 0);
        EXPECT_EQ(https.requests().size() > antes, c.descartado);
    }
}

TEST_F(IBGEFixture, SearchByNameIgnoringCaseAndAccents)
{
    ibge.SetIgnorarCaixaEAcentos(true);
    // Four of the six named SP municipalities begin with "São" in some case. "Santos" and
    // "Sorocaba" do not, and the generated names begin with "Municipio".
    ASSERT_EQ(ibge.BuscarPorNome(QStringLiteral("São"), QStringLiteral("SP")), 4);
    QStringList nomes;
    for (int i = 0; i < ibge.Cidades().Count(); ++i)
        nomes << ibge.Cidades()[i].Municipio;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("São Bernardo do Campo"), QStringLiteral("São Carlos"),
                                  QStringLiteral("SÃO JOSÉ DO RIO PRETO"), QStringLiteral("São Paulo")}));
    EXPECT_EQ(caminhos(), (std::vector<QByteArray>{"/api/v1/localidades/estados/",
                                                   "/api/v1/localidades/estados/35/municipios"}));
    // A name past every municipality finds nothing.
    EXPECT_EQ(ibge.BuscarPorNome(QStringLiteral("zzz"), QStringLiteral("SP")), 0);
}

TEST_F(IBGEFixture, ExactSearchWithoutStateGivesOneOfTheSameName)
{
    // An empty state makes the client read the whole country's list. It holds 26 entries with this
    // name, and the exact search still returns one.
    ASSERT_EQ(ibge.BuscarPorNome(QStringLiteral("São Domingos"), QString(), true), 1);
    EXPECT_EQ(ibge.Cidades()[0].Municipio, QStringLiteral("São Domingos"));
    EXPECT_EQ(caminhos().back(), QByteArray("/api/v1/localidades/municipios"));
}

TEST_F(IBGEFixture, StatisticsOf645MunicipalitiesGoOutIn26Requests)
{
    ibge.ObterEstatisticasCidadesUF(QStringLiteral("SP"));

    std::vector<int> quantos;
    for (const QByteArray &c : caminhos()) {
        // Other paths, such as the list of SP's municipalities, are left out of the count.
        if (c.startsWith("/api/v1/pesquisas/indicadores/29167|29171/resultados/"))
            quantos.push_back(int(c.mid(52).count('|')));
    }
    ASSERT_EQ(quantos.size(), 26u);
    EXPECT_EQ(quantos.front(), 25);
    // 645 codes in groups of 25 make 25 full requests and one with the remaining 20.
    EXPECT_EQ(quantos.back(), 645 - 25 * 25);
    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
    EXPECT_DOUBLE_EQ(ibge.Cidades()[0].Area, 12.25) << "o último período";
    EXPECT_EQ(ibge.Cidades()[0].Populacao, 1500);
    // No cache was written beforehand, so the file read here was made by the client and includes
    // the statistics just obtained.
    QFile f(cache);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("3550308|São Paulo|35|SP|12.25|1500\n"));
}

TEST_F(IBGEFixture, ErrorTexts)
{
    // Building the table runs nothing: the calls are lambdas executed in the loop below. In the
    // second case 9900108 yields state 99, and in the third unknown letters turn into code -1.
    const std::pair<std::function<void()>, QString> casos[] = {
        {[&] { ibge.BuscarPorCodigo(0); }, QStringLiteral("Código do Município deve ser informado")},
        {[&] { ibge.BuscarPorCodigo(9900108); }, QStringLiteral("Código da UF: 99 inválido")},
        {[&] { ibge.BuscarPorUF(QStringLiteral("xx")); }, QStringLiteral("Código da UF: -1 inválido")},
        {[&] { ibge.BuscarPorNome(QStringLiteral("  ")); },
         QStringLiteral("Nome do Município deve ser informado")},
        {[&] { ibge.BuscarPorNome(QStringLiteral("Santos"), QStringLiteral("XY")); },
         QStringLiteral("UF XY não encontrada")},
        {[&] { ibge.SalvarCidades(cache, false); }, QStringLiteral("Arquivo %1 já existente").arg(cache)},
    };
    // Must come before the loop, because the last case needs an existing file for SalvarCidades to
    // refuse to overwrite.
    gravaCache({35});
    for (const auto &[f, texto] : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(falha(f), texto);
        // A failed call leaves no results behind, so a caller that ignores the error does not pick
        // up cities of an earlier search.
        EXPECT_EQ(ibge.Cidades().Count(), 0);
    }
}

// A gzip stream of `tamanho` zero bytes, deflated block by block (a few hundred bytes per megabyte).
QByteArray gzipDeZeros(qint64 tamanho)
{
    // Zeroing the structure sets the allocator pointers to null, which zlib requires before the
    // initialisation unless custom allocators are given.
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    // EXPECT is used because ASSERT does not compile in a function that returns a value.
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray saida;
    char bloco[65536];
    // The loop finishes the stream in its last round, so it needs a size above zero; with 0 it
    // would not run and the result would be empty.
    for (qint64 feito = 0; feito < tamanho;) {
        const qint64 parte = std::min<qint64>(zeros.size(), tamanho - feito);
        feito += parte;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(parte);
        // Just the last piece is sent with Z_FINISH, which closes the stream and writes the
        // trailer. Used earlier it would end the stream before the requested size.
        const int modo = feito == tamanho ? Z_FINISH : Z_NO_FLUSH;
        // A full output block can mean that more output is waiting, so deflate is called again
        // until it leaves room in the block.
        do {
            z.next_out = reinterpret_cast<Bytef *>(bloco);
            z.avail_out = sizeof bloco;
            deflate(&z, modo);
            saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return saida;
}

TEST_F(IBGEFixture, AGzipBombFailsTheLookUpWithoutBeingInflatedPastTheCap)
{
    // Deflate shrinks zeros by about a thousand to one, so the body sent is small and what the
    // test exercises is the inflated size. The handler below keeps a reference to it, so it must
    // live until the search has ended.
    const QByteArray bomba = gzipDeZeros(1024LL * 1024 * 1024); // 1 GiB of zeros
    ASSERT_LT(bomba.size(), 2 * 1024 * 1024);
    https.setHandler([&bomba](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, bomba, "application/json; charset=utf-8"};
    });
    EXPECT_EQ(falha([&] { ibge.BuscarPorUF(QStringLiteral("SP")); }),
              QStringLiteral("A resposta descompactada passou do tamanho máximo de 8388608 bytes."));
    EXPECT_TRUE(ibge.RespHTTP.isEmpty()); // nothing of it handed on
    EXPECT_EQ(ibge.Cidades().Count(), 0);

    // Right at the cap and below it, an answer still unpacks whole; a damaged stream is named so.
    EXPECT_EQ(fiscal::DescompactaResposta(gzipDeZeros(fiscal::kMaxRespostaConsulta)).size(),
              fiscal::kMaxRespostaConsulta);
    EXPECT_EQ(fiscal::DescompactaResposta(gzipDeZeros(1000)), QByteArray(1000, '\0'));
    // The first 20 bytes lack the end of the stream. That must give the message for damaged data
    // and not a shorter result.
    EXPECT_EQ(falha([&] { fiscal::DescompactaResposta(gzipDeZeros(1000).left(20)); }),
              QStringLiteral("Não foi possível descompactar a resposta."));
    // One byte over the limit of 8 MiB is refused, while the exact size passed above, which fixes
    // the comparison at the boundary.
    EXPECT_EQ(falha([&] { fiscal::DescompactaResposta(gzipDeZeros(fiscal::kMaxRespostaConsulta + 1)); }),
              QStringLiteral("A resposta descompactada passou do tamanho máximo de 8388608 bytes."));
}

TEST_F(IBGEFixture, OutsideNumbersOutOfRangeOrNotNumbersFailTheLookUpWithTheirMessage)
{
    // A sound municipality that the cases copy and change in one number, so a failure can be
    // traced to that number.
    const Json municipio = {{"id", 3550308},
                            {"nome", "São Paulo"},
                            {"microrregiao", {{"mesorregiao", {{"UF", {{"id", 35}, {"sigla", "SP"}}}}}}}};
    // Replaces the id of SP and leaves the other 26 states sound, so a single bad entry has to
    // fail the list.
    const auto estadosCom = [](const Json &id) {
        Json lista = Json::array();
        for (const Estado &e : kEstados)
            lista.push_back({{"id", e.codigo == 35 ? id : Json(e.codigo)},
                             {"sigla", e.sigla},
                             {"nome", e.nome},
                             {"regiao", {{"sigla", e.regiao}, {"nome", "Região"}}}});
        return lista;
    };
    const auto municipioCom = [&](const char *chave, const Json &valor) {
        Json m = municipio;
        // The comparison goes through std::string because == on two character pointers would
        // compare addresses. "UF" selects the nested state id; another key is set at the top
        // level.
        if (std::string(chave) == "UF")
            m["microrregiao"]["mesorregiao"]["UF"]["id"] = valor;
        else
            m[chave] = valor;
        return Json::array({m});
    };
    const auto estatistica = [](const Json &localidade, const Json &valor) {
        return Json::array(
            {{{"id", 29171}, {"res", {{{"localidade", localidade}, {"res", {{"2022", valor}}}}}}}});
    };
    // campo is the field that the message must name; null marks the case that expects the separate
    // message about the population.
    struct Caso
    {
        const char *nome;
        Json estados, municipios, estatisticas;
        const char *campo;
    };
    const Json bons = estadosCom(35);
    const Json municipiosBons = Json::array({municipio});
    const Json estatisticasBoas = estatistica("355030", "1500");
    // The texts "nan" and "inf" are strings because the JSON library writes real NaN and infinity
    // as null. 18446744073709551615 would become -1 in a careless signed conversion, and
    // 3550308000 exceeds 2147483647. The text "3e9" is a readable number but too large for an int,
    // hence its own message.
    const Caso casos[] = {
        {"UF 1e300", estadosCom(1e300), municipiosBons, estatisticasBoas, "id"},
        {"UF nan", estadosCom("nan"), municipiosBons, estatisticasBoas, "id"},
        {"UF inf", estadosCom("inf"), municipiosBons, estatisticasBoas, "id"},
        {"UF fracionária", estadosCom(35.5), municipiosBons, estatisticasBoas, "id"},
        {"UF negativa", estadosCom(-35), municipiosBons, estatisticasBoas, "id"},
        {"UF enorme", estadosCom(18446744073709551615ULL), municipiosBons, estatisticasBoas, "id"},
        {"UF sem número", estadosCom(nullptr), municipiosBons, estatisticasBoas, "id"},
        {"município 1e300", bons, municipioCom("id", 1e300), estatisticasBoas, "id"},
        {"município nan", bons, municipioCom("id", "nan"), estatisticasBoas, "id"},
        {"município com 10 dígitos", bons, municipioCom("id", 3550308000LL), estatisticasBoas, "id"},
        {"UF do município nan", bons, municipioCom("UF", "nan"), estatisticasBoas, "id"},
        {"localidade 1e300", bons, municipiosBons, estatistica(1e300, "1500"), "localidade"},
        {"localidade nan", bons, municipiosBons, estatistica("nan", "1500"), "localidade"},
        {"localidade que estoura", bons, municipiosBons, estatistica(922337203685477580LL, "1500"),
         "localidade"},
        {"população nan", bons, municipiosBons, estatistica("355030", "nan"), "res"},
        {"população 1e300", bons, municipiosBons, estatistica("355030", 1e300), "res"},
        {"população além do inteiro", bons, municipiosBons, estatistica("355030", "3e9"), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cache is removed between cases, since states and municipalities left from an earlier
        // one would be read from it and the bad answer would not be requested.
        std::remove(cache.toLocal8Bit().constData());
        fiscal::TFscIBGE consulta;
        consulta.URLServico = https.baseUrl();
        consulta.ArquivoCAs = https.caBundle();
        consulta.SetCacheArquivo(cache);
        https.setHandler([&c](const test::ReceivedRequest &r) {
            const std::string caminho = r.path.toStdString();
            // Three lvalues of the same const type, so the reference binds to the case's own JSON
            // without a copy.
            const Json &corpo = caminho == "/api/v1/localidades/estados/"          ? c.estados
                                : caminho.find("/municipios") != std::string::npos ? c.municipios
                                                                                   : c.estatisticas;
            return test::HttpsStandIn::Answer{200, QByteArray::fromStdString(corpo.dump()),
                                              "application/json; charset=utf-8"};
        });
        // Both calls share one capture: a bad state or municipality stops at the search, and bad
        // statistics are reached by the second call, which needs the municipality to be known.
        const QString mensagem = falha([&] {
            consulta.BuscarPorCodigo(3550308);
            consulta.ObterEstatisticasCidade(3550308);
        });
        if (c.campo)
            EXPECT_TRUE(mensagem.startsWith(
                QStringLiteral("Resposta do serviço com valor inválido ou fora da faixa em \"%1\"")
                    .arg(QLatin1String(c.campo))))
                << mensagem.toStdString();
        else
            EXPECT_TRUE(
                mensagem.startsWith(QStringLiteral("Resposta do serviço com população fora da faixa")))
                << mensagem.toStdString();
    }
    // The same answers with sound numbers go through.
    std::remove(cache.toLocal8Bit().constData());
    // The control run: with the same handler shape and sound numbers nothing is thrown, so the
    // failures above come from the values changed.
    fiscal::TFscIBGE consulta;
    consulta.URLServico = https.baseUrl();
    consulta.ArquivoCAs = https.caBundle();
    consulta.SetCacheArquivo(cache);
    https.setHandler([&](const test::ReceivedRequest &r) {
        const std::string caminho = r.path.toStdString();
        const Json corpo = caminho == "/api/v1/localidades/estados/"          ? bons
                           : caminho.find("/municipios") != std::string::npos ? municipiosBons
                                                                              : estatisticasBoas;
        return test::HttpsStandIn::Answer{200, QByteArray::fromStdString(corpo.dump()),
                                          "application/json; charset=utf-8"};
    });
    ASSERT_EQ(consulta.BuscarPorCodigo(3550308), 1);
    EXPECT_NO_THROW(consulta.ObterEstatisticasCidade(3550308));
}

// An answer nesting lists 100,000 deep (200 KB) is refused before it is parsed: the states' list and a
// municipality's statistics; nothing of it is taken.
TEST_F(IBGEFixture, AnAnswerNestedTooDeepIsRefusedBeforeItIsRead)
{
    // The brackets are balanced, so the text is well-formed JSON and its depth is the reason for
    // refusing it.
    const QByteArray aninhada = QByteArray(100000, '[') + QByteArray(100000, ']');
    https.setHandler([&](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, aninhada, "application/json; charset=utf-8"};
    });
    const QString recusa =
        QStringLiteral("Resposta JSON inválida: resposta inválida: mais de 40 níveis de objetos e listas");
    {
        fiscal::TFscIBGE consulta;
        consulta.URLServico = https.baseUrl();
        consulta.ArquivoCAs = https.caBundle();
        consulta.SetCacheArquivo(cache);
        EXPECT_EQ(falha([&] { consulta.BuscarPorUF(QStringLiteral("SP")); }), recusa);
        EXPECT_EQ(consulta.Cidades().Count(), 0);
    }
    // With a complete cache the search needs no answer from the server, so the statistics are the
    // first nested answer this client receives.
    gravaCache(todosOsEstados());
    fiscal::TFscIBGE consulta;
    consulta.URLServico = https.baseUrl();
    consulta.ArquivoCAs = https.caBundle();
    consulta.SetCacheArquivo(cache);
    ASSERT_EQ(consulta.BuscarPorCodigo(4300108), 1);
    EXPECT_EQ(falha([&] { consulta.ObterEstatisticasCidade(4300108); }), recusa);
    // Still the figure written by the cache helper: the refused answer did not overwrite it.
    EXPECT_EQ(consulta.Cidades()[0].Populacao, 100);
}

TEST_F(IBGEFixture, TheProgramsLookUpsShareOneClientWithItsCacheInTheFolderGiven)
{
    gravaCache(todosOsEstados());
    fiscal::TFscIBGE &cliente = fiscal::ObtemClienteIBGE(dir.path());
    // The same folder gives the same object, so settings made through one reference hold for the
    // free functions called below.
    EXPECT_EQ(&cliente, &fiscal::ObtemClienteIBGE(dir.path()));
    EXPECT_EQ(QFileInfo(cliente.CacheArquivo()).absoluteFilePath(), QFileInfo(cache).absoluteFilePath());
    // Pointed at the local server so that an unwanted request would be recorded there and caught
    // by the last assertion.
    cliente.URLServico = https.baseUrl();
    cliente.ArquivoCAs = https.caBundle();

    // Non-empty starting values, so the checks can tell a variable that was emptied from one left
    // untouched.
    QString uf = QStringLiteral("x"), municipio = QStringLiteral("y");
    fiscal::BuscaMunicipioPorCodigo(4300108, dir.path(), false, uf, municipio);
    EXPECT_EQ(uf, QStringLiteral("RS"));
    EXPECT_EQ(municipio, QStringLiteral("Capital de RS"));
    // a code whose first two digits are no state's: both emptied, nothing asked
    fiscal::BuscaMunicipioPorCodigo(9900108, dir.path(), true, uf, municipio);
    EXPECT_TRUE(uf.isEmpty());
    EXPECT_TRUE(municipio.isEmpty());
    // a name that begins the same way matches, within the state
    EXPECT_EQ(fiscal::BuscaCodigoMunicipio(QStringLiteral("Capital de"), QStringLiteral("RS"), dir.path()),
              4300108);
    // A name that matches nothing gives 0, while an empty name is an error, as the next assertion
    // shows.
    EXPECT_EQ(fiscal::BuscaCodigoMunicipio(QStringLiteral("Nenhuma"), QStringLiteral("RS"), dir.path()), 0);
    EXPECT_FALSE(
        falha([&] { fiscal::BuscaCodigoMunicipio(QString(), QStringLiteral("RS"), dir.path()); }).isEmpty());
    EXPECT_EQ(fiscal::BuscaCodigoUF(QStringLiteral("SP"), dir.path()), 35);
    // Unknown letters give 0 here, whereas BuscarPorUF on the client raises an error for them.
    EXPECT_EQ(fiscal::BuscaCodigoUF(QStringLiteral("XX"), dir.path()), 0);
    EXPECT_TRUE(https.requests().empty());
}

} // namespace
} // namespace tavil::testes
