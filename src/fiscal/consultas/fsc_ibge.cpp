/*
 * Keeps the tables of Brazilian states and municipalities in memory, fills them from the cache or
 * the IBGE service, and answers searches by code, state and name. A search first makes sure its
 * data is loaded: ObterUFs reads the cache once and requests the states when fewer than 27 are
 * there, then ObterCidades requests the cities of one state or of the whole country and saves the
 * cache. Matches are copied into m_cidades, apart from the full table m_listaCidades. Searches may
 * sort a table, so a position holds only until the next sort, Add or Clear.
 */
#include "fiscal/consultas/fsc_ibge.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include "fiscal/consultas/json_leitura.h"
#include "fiscal/dfe/formato_campo.h"
#include "platform/core/cp1252.h"

namespace tavil::fiscal {

namespace {

// The largest municipality code (seven digits) and figure an answer may carry.
constexpr qint64 kMaiorMunicipio = 9999999;
constexpr double kMaiorValor = 1e12;

const platform::net::HttpHeaders kCompactado{{"Accept-Encoding", "deflate, gzip"}};

QString area(double valor)
{
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

int inteiro(const QString &texto, bool &ok)
{
    bool este = false;
    const int r = texto.trimmed().toInt(&este);
    // ok is only ever lowered: a caller reads several fields in a row and tests it once at the
    // end.
    ok = ok && este;
    return r;
}

double decimal(const QString &texto, bool &ok)
{
    // Comma and point both serve as decimal mark, so "1521,11" and "1521.11" are equal. An empty
    // text is 0 without lowering ok.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return 0;
    bool este = false;
    const double r = t.toDouble(&este);
    ok = ok && este;
    return r;
}

// The value of a locality in an indicator answer: the last period's, 0 when none.
double ultimoValor(const json::Json &periodos)
{
    // An empty object has no last element to step back to. Json keeps the keys in the order of the
    // answer, so "last" means last written, not the greatest period.
    if (!periodos.is_object() || periodos.empty())
        return 0;
    return json::Valor(std::prev(periodos.end()).value(), "res", 0, kMaiorValor);
}

template <typename F> void paraCadaLocalidade(const QString &texto, F &&f)
{
    const json::Json raiz = json::Le(texto);
    if (!raiz.is_array())
        return;
    // Each indicator holds a list of localities, and each locality its own "res" of periods.
    // Indicator 48980 with locality 35 whose last value is 248219.5 calls f(48980, 35, 248219.5).
    for (const auto &indicador : raiz) {
        const int id = int(json::Inteiro(indicador, "id", 0, std::numeric_limits<int>::max()));
        const json::Json &res = json::Objeto(indicador, "res");
        if (!res.is_array())
            continue;
        for (const auto &local : res)
            f(id, json::Inteiro(local, "localidade", 0, kMaiorMunicipio),
              ultimoValor(json::Objeto(local, "res")));
    }
}

// A population figure as the records keep it.
int populacao(double valor)
{
    // Converting a double beyond the range of int is undefined, and kMaiorValor is far above
    // 2147483647, so the test comes before the cast.
    if (valor > double(std::numeric_limits<int>::max()))
        throw EFscIBGEException(
            QStringLiteral("Resposta do serviço com população fora da faixa: %1").arg(valor, 0, 'g', 17));
    return int(valor);
}

QString duasCasas(int codigo)
{
    return QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
}

// Whole days (periods of 24 hours) from one moment to a later one; 0 when the second is earlier.
qint64 DiasInteirosEntre(const QDateTime &de, const QDateTime &ate)
{
    const qint64 segundos = de.secsTo(ate);
    return segundos > 0 ? segundos / 86400 : 0;
}

} // namespace

// ---- records

QString TFscIBGEUF::AsString() const
{
    // Seven fields in the order SetAsString expects. A two-digit code puts the first bar at
    // position 2, the mark by which CarregarCache tells a state line from a city line.
    return QStringList{QString::number(CodUF),    UF, Nome, CodRegiao, Regiao, area(Area),
                       QString::number(Populacao)}
        .join(QLatin1Char('|'));
}

void TFscIBGEUF::SetAsString(const QString &linha)
{
    const QStringList c = linha.split(QLatin1Char('|'));
    bool ok = c.size() == 7;
    if (ok) {
        // Read into a separate record, so a line that fails on a later field leaves this one as it
        // was.
        TFscIBGEUF n;
        n.CodUF = inteiro(c[0], ok);
        n.UF = c[1];
        n.Nome = c[2];
        n.CodRegiao = c[3];
        n.Regiao = c[4];
        n.Area = decimal(c[5], ok);
        n.Populacao = c[6].trimmed().isEmpty() ? 0 : inteiro(c[6], ok);
        if (ok) {
            *this = n;
            return;
        }
    }
    throw EFscIBGEException(QStringLiteral("Linha de UF inválida: %1").arg(linha));
}

QString TFscIBGECidade::AsString() const
{
    return QStringList{QString::number(CodMunicipio), Municipio, QString::number(CodUF), UF, area(Area),
                       QString::number(Populacao)}
        .join(QLatin1Char('|'));
}

void TFscIBGECidade::SetAsString(const QString &linha)
{
    const QStringList c = linha.split(QLatin1Char('|'));
    bool ok = c.size() == 6;
    if (ok) {
        TFscIBGECidade n;
        n.CodMunicipio = inteiro(c[0], ok);
        n.Municipio = c[1];
        n.CodUF = inteiro(c[2], ok);
        n.UF = c[3];
        n.Area = decimal(c[4], ok);
        n.Populacao = c[5].trimmed().isEmpty() ? 0 : inteiro(c[5], ok);
        if (ok) {
            n.MunicipioIdx = MunicipioIdx;
            *this = n;
            return;
        }
    }
    throw EFscIBGEException(QStringLiteral("Linha de Cidade inválida: %1").arg(linha));
}

void TFscIBGECidade::Assign(const TFscIBGECidade &outra)
{
    const QString idx = MunicipioIdx;
    *this = outra;
    MunicipioIdx = idx;
}

// ---- states

void TFscIBGEUFs::Add(const TFscIBGEUF &uf)
{
    m_itens.push_back(uf);
    // m_ordem tells how the list stands: 0 unsorted, 1 by code, 2 by name. Without this reset the
    // next sort would be skipped and the binary search could miss the new record.
    m_ordem = 0;
}

void TFscIBGEUFs::Clear()
{
    m_itens.clear();
    m_ordem = 0;
}

void TFscIBGEUFs::SortCodUF()
{
    if (m_ordem == 1)
        return;
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [](const TFscIBGEUF &a, const TFscIBGEUF &b) { return a.CodUF < b.CodUF; });
    m_ordem = 1;
}

void TFscIBGEUFs::SortNome()
{
    if (m_ordem == 2)
        return;
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [](const TFscIBGEUF &a, const TFscIBGEUF &b) { return a.Nome.compare(b.Nome) < 0; });
    m_ordem = 2;
}

int TFscIBGEUFs::Find(int codUF)
{
    SortCodUF();
    const auto it = std::lower_bound(m_itens.begin(), m_itens.end(), codUF,
                                     [](const TFscIBGEUF &a, int c) { return a.CodUF < c; });
    return it != m_itens.end() && it->CodUF == codUF ? int(it - m_itens.begin()) : -1;
}

int TFscIBGEUFs::Find(const QString &uf) const
{
    // A linear scan that leaves the order alone. Only the searched text is upper-cased, and it is
    // not trimmed; the stored UF is compared as it is.
    const QString procurada = uf.toUpper();
    for (size_t i = 0; i < m_itens.size(); ++i) {
        if (m_itens[i].UF == procurada)
            return int(i);
    }
    return -1;
}

int TFscIBGEUFs::UFToCodUF(const QString &uf) const
{
    const int i = Find(uf);
    return i < 0 ? -1 : m_itens[size_t(i)].CodUF;
}

void TFscIBGEUFs::AddFromJSonStr(const QString &texto)
{
    const json::Json raiz = json::Le(texto);
    // Cleared after json::Le, so a text it rejects leaves the table as it was. An answer that is
    // no array leaves it empty.
    Clear();
    if (!raiz.is_array())
        return;
    for (const auto &e : raiz) {
        TFscIBGEUF uf;
        uf.CodUF = int(json::Inteiro(e, "id", 1, 99));
        uf.UF = json::Texto(e, "sigla");
        uf.Nome = json::Texto(e, "nome");
        const json::Json &regiao = json::Objeto(e, "regiao");
        uf.CodRegiao = json::Texto(regiao, "sigla");
        uf.Regiao = json::Texto(regiao, "nome");
        Add(uf);
    }
}

void TFscIBGEUFs::ParseJSonStat(const QString &texto)
{
    paraCadaLocalidade(texto, [this](int indicador, qint64 localidade, double valor) {
        const int i = Find(int(localidade));
        if (i < 0)
            return;
        if (indicador == 48980)
            m_itens[size_t(i)].Area = valor;
        else if (indicador == 48985)
            m_itens[size_t(i)].Populacao = populacao(valor);
    });
}

// ---- municipalities

QString TFscIBGECidades::Indice(const QString &municipio) const
{
    // With the option on, "SANTOS" is indexed as "santos". Searches must pass their text through
    // this same function, or text and keys would not compare equal.
    return m_ibge && m_ibge->IgnorarCaixaEAcentos() ? RetiraAcentos(municipio).toLower() : municipio;
}

void TFscIBGECidades::Add(const TFscIBGECidade &cidade)
{
    m_itens.push_back(cidade);
    m_ordem = 0;
}

void TFscIBGECidades::Copy(const TFscIBGECidade &cidade)
{
    TFscIBGECidade c;
    c.Assign(cidade);
    // Assign left the key empty, and sorting or finding by name in the copy needs it.
    c.MunicipioIdx = cidade.MunicipioIdx;
    Add(c);
}

void TFscIBGECidades::Clear()
{
    m_itens.clear();
    m_ordem = 0;
}

void TFscIBGECidades::SortByCodMunicipio()
{
    if (m_ordem == 1)
        return;
    std::stable_sort(m_itens.begin(), m_itens.end(), [](const TFscIBGECidade &a, const TFscIBGECidade &b) {
        return a.CodMunicipio < b.CodMunicipio;
    });
    m_ordem = 1;
}

void TFscIBGECidades::SortByMunicipio()
{
    if (m_ordem == 2)
        return;
    std::stable_sort(m_itens.begin(), m_itens.end(), [](const TFscIBGECidade &a, const TFscIBGECidade &b) {
        return a.MunicipioIdx.compare(b.MunicipioIdx) < 0;
    });
    m_ordem = 2;
}

int TFscIBGECidades::Find(int codMunicipio, bool exato)
{
    if (m_itens.empty())
        return -1;
    SortByCodMunicipio();
    const auto it = std::lower_bound(m_itens.begin(), m_itens.end(), codMunicipio,
                                     [](const TFscIBGECidade &a, int c) { return a.CodMunicipio < c; });
    const int i = int(it - m_itens.begin());
    if (exato)
        return it != m_itens.end() && it->CodMunicipio == codMunicipio ? i : -1;
    // The first position whose code is not below the one asked, which is Count() when all are
    // lower; callers test for that. In a list of 3300100 and 3500105, asking for 3500000 gives 1.
    return i;
}

int TFscIBGECidades::Find(const QString &nome, bool exato)
{
    if (m_itens.empty() || nome.isEmpty())
        return -1;
    // nome must already be in the form Indice gives, because it is compared with MunicipioIdx.
    SortByMunicipio();
    const auto it =
        std::lower_bound(m_itens.begin(), m_itens.end(), nome, [](const TFscIBGECidade &a, const QString &n) {
            return a.MunicipioIdx.compare(n) < 0;
        });
    const int i = int(it - m_itens.begin());
    if (exato)
        return it != m_itens.end() && it->MunicipioIdx == nome ? i : -1;
    return i;
}

void TFscIBGECidades::AddFromJSonStr(const QString &texto)
{
    const json::Json raiz = json::Le(texto);
    if (!raiz.is_array())
        return;
    // Appends without clearing, so the cities of one state join those of the states loaded before;
    // whoever reloads everything clears the list first.
    for (const auto &e : raiz) {
        TFscIBGECidade c;
        c.CodMunicipio = int(json::Inteiro(e, "id", 1000000, kMaiorMunicipio));
        c.Municipio = json::Texto(e, "nome");
        c.MunicipioIdx = Indice(c.Municipio);
        const json::Json &uf =
            json::Objeto(json::Objeto(json::Objeto(e, "microrregiao"), "mesorregiao"), "UF");
        c.CodUF = int(json::Inteiro(uf, "id", 1, 99));
        c.UF = json::Texto(uf, "sigla");
        Add(c);
    }
}

void TFscIBGECidades::ParseJSonStat(const QString &texto)
{
    paraCadaLocalidade(texto, [this](int indicador, qint64 localidade, double valor) {
        // Localities are matched here by six digits, without the last one of the stored code. For
        // 355030 the search starts at 3550300 and stops at 3550308, and 3550308 / 10 is 355030
        // again, so the city matches; another quotient means the city is not in the list.
        const int i = Find(int(localidade * 10), false);
        if (i < 0 || i >= Count() || m_itens[size_t(i)].CodMunicipio / 10 != localidade)
            return;
        if (indicador == 29167)
            m_itens[size_t(i)].Area = valor;
        else if (indicador == 29171)
            m_itens[size_t(i)].Populacao = populacao(valor);
    });
}

// ---- component

TFscIBGE::TFscIBGE() = default;

QString TFscIBGE::CacheArquivo() const
{
    // An empty name stays empty and means no file. A bare name is placed in the program's
    // directory; one with a "/" is used as given.
    if (m_cacheArquivo.isEmpty() || m_cacheArquivo.contains(QLatin1Char('/')))
        return m_cacheArquivo;
    return QDir(QCoreApplication::applicationDirPath()).filePath(m_cacheArquivo);
}

void TFscIBGE::SetIgnorarCaixaEAcentos(bool valor)
{
    if (valor == m_ignorarCaixaEAcentos)
        return;
    m_ignorarCaixaEAcentos = valor;
    // The keys already built follow the old setting; lowering this mark makes the next ObterUFs
    // read the cache, if there is one, and build them anew.
    m_cacheLido = false;
}

QString TFscIBGE::pedeJSON(const QString &caminho)
{
    QString base = URLServico.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    HTTPGet(base + caminho, kCompactado);
    return TextoResposta();
}

void TFscIBGE::CarregarCache()
{
    // Marked before the reading, so a missing, expired or unreadable cache is not tried again at
    // every ObterUFs.
    m_cacheLido = true;
    const QString nome = CacheArquivo();
    if (nome.isEmpty() && !OnLerCache)
        return;
    QStringList linhas;
    bool tratado = false;
    if (OnLerCache)
        OnLerCache(linhas, tratado);
    if (!tratado && !nome.isEmpty() && QFileInfo::exists(nome)) {
        const QFileInfo info(nome);
        // Whole days must exceed the limit: with 30 days of validity a file of 30 days and 23
        // hours is still used, one of 31 days is deleted. A limit of 0 or less turns the check
        // off.
        if (CacheDiasValidade > 0 && DiasInteirosEntre(info.lastModified(), Relogio()) > CacheDiasValidade) {
            QFile::remove(nome);
            return;
        }
        QFile f(nome);
        if (f.open(QIODevice::ReadOnly))
            // Also a cache that the Windows programs wrote in their code page.
            linhas = platform::fromUtf8OrCp1252(f.readAll()).split(QLatin1Char('\n'));
    }
    if (linhas.isEmpty())
        return;
    m_ufs.Clear();
    m_listaCidades.Clear();
    for (QString linha : linhas) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.isEmpty())
            continue;
        try {
            if (linha.indexOf(QLatin1Char('|')) == 2) {
                TFscIBGEUF uf;
                uf.SetAsString(linha);
                // SalvarCidades writes a state line only ahead of that state's cities, so its
                // presence means they are in the cache too.
                uf.CidadesCarregadas = true;
                m_ufs.Add(uf);
            } else {
                TFscIBGECidade c;
                c.SetAsString(linha);
                c.MunicipioIdx = m_listaCidades.Indice(c.Municipio);
                m_listaCidades.Add(c);
            }
        } catch (const EFscIBGEException &) {
            // a line that does not parse is left out
        }
    }
}

void TFscIBGE::SalvarCidades(QStringList &linhas)
{
    // A city's code begins with its state's two digits, so sorting by code also groups the cities
    // by state, and each state line is written once, before its cities. States without loaded
    // cities are not written.
    m_listaCidades.SortByCodMunicipio();
    linhas.clear();
    int anterior = -1;
    for (int i = 0; i < m_listaCidades.Count(); ++i) {
        const TFscIBGECidade &c = m_listaCidades[i];
        if (c.CodUF != anterior) {
            const int u = m_ufs.Find(c.CodUF);
            if (u >= 0)
                linhas << m_ufs[u].AsString();
            anterior = c.CodUF;
        }
        linhas << c.AsString();
    }
}

void TFscIBGE::SalvarCidades(const QString &arquivo, bool sobrescrever)
{
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        throw EFscIBGEException(QStringLiteral("Nome do Arquivo não informado"));
    if (!sobrescrever && QFileInfo::exists(nome))
        throw EFscIBGEException(QStringLiteral("Arquivo %1 já existente").arg(nome));
    QStringList linhas;
    SalvarCidades(linhas);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure half
    // way keeps the old file.
    QSaveFile f(nome);
    if (!f.open(QIODevice::WriteOnly))
        throw EFscIBGEException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()));
    for (const QString &l : linhas)
        f.write(l.toUtf8() + "\n");
    if (!f.commit())
        throw EFscIBGEException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()));
}

void TFscIBGE::SalvarCache()
{
    const QString nome = CacheArquivo();
    if (nome.isEmpty() && !OnGravarCache)
        return;
    if (m_ufs.Count() == 0)
        throw EFscIBGEException(QStringLiteral("Tabelas de UF não está na memória"));
    if (m_listaCidades.Count() == 0)
        throw EFscIBGEException(QStringLiteral("Tabelas de Cidades não está na memória"));
    QStringList linhas;
    SalvarCidades(linhas);
    bool tratado = false;
    if (OnGravarCache)
        OnGravarCache(linhas, tratado);
    if (tratado || nome.isEmpty())
        return;
    QSaveFile f(nome);
    if (!f.open(QIODevice::WriteOnly))
        throw EFscIBGEException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()));
    for (const QString &l : linhas)
        f.write(l.toUtf8() + "\n");
    if (!f.commit())
        throw EFscIBGEException(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()));
}

void TFscIBGE::ObterUFs()
{
    if (!m_cacheLido)
        CarregarCache();
    if (m_ufs.Count() >= 27)
        return;
    // A cache with the cities of three states brings three state lines, fewer than 27, so the full
    // table is requested; the remembered abbreviations keep those three from having their cities
    // downloaded again.
    QStringList lembradas;
    for (int i = 0; i < m_ufs.Count(); ++i)
        lembradas << m_ufs[i].UF;
    m_ufs.Clear();
    m_ufs.AddFromJSonStr(pedeJSON(QStringLiteral("/api/v1/localidades/estados/")));
    for (int i = 0; i < m_ufs.Count(); ++i)
        m_ufs[i].CidadesCarregadas = lembradas.contains(m_ufs[i].UF);
}

void TFscIBGE::ObterCidades(int codUF)
{
    ObterUFs();
    const int i = m_ufs.Find(codUF);
    if (i < 0)
        throw EFscIBGEException(QStringLiteral("Código da UF: %1 inválido").arg(codUF));
    if (m_ufs[i].CidadesCarregadas)
        return;
    m_listaCidades.AddFromJSonStr(
        pedeJSON(QStringLiteral("/api/v1/localidades/estados/%1/municipios").arg(duasCasas(codUF))));
    // Marked after the cities have been read, so a request that raises is made again on the next
    // call.
    m_ufs[m_ufs.Find(codUF)].CidadesCarregadas = true;
    SalvarCache();
}

void TFscIBGE::ObterCidades(const QString &uf)
{
    if (m_ufs.Count() == 0)
        ObterUFs();
    const int codigo = m_ufs.UFToCodUF(uf);
    if (codigo <= 0)
        throw EFscIBGEException(QStringLiteral("UF: %1 inválida").arg(uf));
    ObterCidades(codigo);
}

void TFscIBGE::ObterCidades()
{
    ObterUFs();
    bool todas = true;
    for (int i = 0; i < m_ufs.Count(); ++i)
        todas = todas && m_ufs[i].CidadesCarregadas;
    if (todas)
        return;
    // The whole country is about to be added, and the cities of states already loaded would
    // otherwise be there twice.
    m_listaCidades.Clear();
    m_listaCidades.AddFromJSonStr(pedeJSON(QStringLiteral("/api/v1/localidades/municipios")));
    for (int i = 0; i < m_ufs.Count(); ++i)
        m_ufs[i].CidadesCarregadas = true;
    SalvarCache();
}

int TFscIBGE::UFToCodUF(const QString &uf)
{
    if (m_ufs.Count() == 0)
        ObterUFs();
    return m_ufs.UFToCodUF(uf);
}

int TFscIBGE::BuscarPorCodigo(int codMunicipio)
{
    m_cidades.Clear();
    if (codMunicipio == 0)
        throw EFscIBGEException(QStringLiteral("Código do Município deve ser informado"));
    // The state is taken from the first two digits: 3550308 loads the cities of state 35 before
    // the search.
    ObterCidades(QString::number(codMunicipio).left(2).toInt());
    const int i = m_listaCidades.Find(codMunicipio, true);
    if (i >= 0)
        m_cidades.Copy(m_listaCidades[i]);
    if (OnBuscaEfetuada)
        OnBuscaEfetuada();
    return m_cidades.Count();
}

int TFscIBGE::BuscarPorcUF(int codUF)
{
    m_cidades.Clear();
    ObterCidades(codUF);
    // State 35 starts at 3500000 in the list sorted by code, and the first city of another state
    // ends the run.
    for (int i = m_listaCidades.Find(codUF * 100000, false); i >= 0 && i < m_listaCidades.Count(); ++i) {
        if (m_listaCidades[i].CodUF != codUF)
            break;
        m_cidades.Copy(m_listaCidades[i]);
    }
    if (OnBuscaEfetuada)
        OnBuscaEfetuada();
    return m_cidades.Count();
}

int TFscIBGE::BuscarPorUF(const QString &uf)
{
    return BuscarPorcUF(UFToCodUF(uf.trimmed()));
}

int TFscIBGE::BuscarPorNome(const QString &cidade, const QString &uf, bool exata)
{
    m_cidades.Clear();
    if (cidade.trimmed().isEmpty())
        throw EFscIBGEException(QStringLiteral("Nome do Município deve ser informado"));
    int codUF = 0;
    if (!uf.trimmed().isEmpty()) {
        codUF = UFToCodUF(uf.trimmed());
        if (codUF == -1)
            throw EFscIBGEException(QStringLiteral("UF %1 não encontrada").arg(uf));
        ObterCidades(codUF);
    } else {
        ObterCidades();
    }
    const QString chave = m_listaCidades.Indice(cidade);
    int i = m_listaCidades.Find(chave, exata);
    while (i >= 0 && i < m_listaCidades.Count()) {
        const TFscIBGECidade &c = m_listaCidades[i];
        if (codUF == 0 || c.CodUF == codUF)
            m_cidades.Copy(c);
        // Cities of different states can share a name, so an exact search walks over equal keys
        // until one passes the state filter and stops there.
        if (exata && m_cidades.Count() > 0)
            break;
        if (++i >= m_listaCidades.Count())
            break;
        const QString proximo = m_listaCidades[i].MunicipioIdx;
        // Keys with the same beginning stand together in the order by name: after "santos", a
        // search for "santo" that is not exact goes on with "santos dumont" and ends at "sao
        // paulo".
        if ((exata ? proximo : proximo.left(chave.size())) != chave)
            break;
    }
    if (OnBuscaEfetuada)
        OnBuscaEfetuada();
    return m_cidades.Count();
}

void TFscIBGE::ObterEstatisticasUF()
{
    // Works on the states already in memory and does not load them. Codes 11 and 12 give
    // "11%7C12%7C", where %7C is the bar encoded for an address.
    QString codigos;
    for (int i = 0; i < m_ufs.Count(); ++i)
        codigos += duasCasas(m_ufs[i].CodUF) + QStringLiteral("%7C");
    m_ufs.ParseJSonStat(
        pedeJSON(QStringLiteral("/api/v1/pesquisas/indicadores/48980%7C48985/resultados/") + codigos));
}

void TFscIBGE::ObterEstatisticasCidades(const QString &codigos)
{
    QString lista = codigos;
    lista.replace(QLatin1Char('|'), QStringLiteral("%7C"));
    m_listaCidades.ParseJSonStat(
        pedeJSON(QStringLiteral("/api/v1/pesquisas/indicadores/29167%7C29171/resultados/") + lista));
    SalvarCache();
}

void TFscIBGE::ObterEstatisticasCidade(int codMunicipio)
{
    ObterEstatisticasCidades(QString::number(codMunicipio));
}

void TFscIBGE::ObterEstatisticasCidadesUF(int codUF)
{
    ObterCidades(codUF);
    const QString guardado = m_cacheArquivo;
    // Each batch ends in SalvarCache, which would rewrite the whole file every time; without a
    // name it leaves the file alone until the last call below.
    m_cacheArquivo.clear();
    try {
        QString lista;
        int n = 0;
        for (int i = m_listaCidades.Find(codUF * 100000, false); i >= 0 && i < m_listaCidades.Count(); ++i) {
            if (m_listaCidades[i].CodUF != codUF)
                break;
            lista += QString::number(m_listaCidades[i].CodMunicipio) + QLatin1Char('|');
            // A request carries at most 25 codes: 60 cities go as 25, 25 and 10. The position
            // stays valid between batches because ParseJSonStat searches by code too, the order
            // the list already has.
            if (++n == 25) {
                ObterEstatisticasCidades(lista);
                lista.clear();
                n = 0;
            }
        }
        if (!lista.isEmpty())
            ObterEstatisticasCidades(lista);
    } catch (...) {
        // Restored here as well, or the component would be left without its cache file after an
        // error.
        m_cacheArquivo = guardado;
        throw;
    }
    m_cacheArquivo = guardado;
    SalvarCache();
}

void TFscIBGE::ObterEstatisticasCidadesUF(const QString &uf)
{
    const int codigo = UFToCodUF(uf);
    // An unknown abbreviation is ignored without an error, unlike in BuscarPorUF, where it reaches
    // ObterCidades as -1 and raises.
    if (codigo > 0)
        ObterEstatisticasCidadesUF(codigo);
}

} // namespace tavil::fiscal
