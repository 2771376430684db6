/*
 * Compiles the JSON label tables into the structures the engine runs, and keeps a registry of
 * models with their loaded tables. TabelaModelo finds a model's path, reads the file and hands it
 * to CarregaTabelaModelo, which goes down through layouts, lines and variants to single texts and
 * conditions. Names, ranges and list sizes are checked on the way, so the engine can index
 * positions and sources without tests of its own. The first error raises EEtiqueta with the place
 * in the table, and no partial table is returned. One mutex covers the registry's maps.
 */
#include "backoffice/labels/epl2/epl2_table.h"

#include <map>
#include <mutex>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tavil::backoffice::labels {

namespace {

// `onde` grows as loading goes deeper (model, layout id, line number, key), so the message leads
// to the spot. Both texts go into one arg call, which keeps a "%2" inside `onde` from being taken
// as a place marker.
[[noreturn]] void falha(const QString &onde, const QString &oque)
{
    throw EEtiqueta{QStringLiteral("Tabela de etiquetas inválida (%1): %2").arg(onde, oque)};
}

struct NomeTermo
{
    const char *nome;
    TPedacoTexto::Tipo tipo;
};
// The exact, case-sensitive names a data text may put between braces. A new name also needs its
// case in the engine's valor, or it would print as empty text.
constexpr NomeTermo kTermosDado[] = {
    {"codigo", TPedacoTexto::Tipo::Codigo},
    {"codigoRef", TPedacoTexto::Tipo::CodigoRef},
    {"identificador", TPedacoTexto::Tipo::Identificador},
    {"referencia", TPedacoTexto::Tipo::Referencia},
    {"codBarra", TPedacoTexto::Tipo::CodBarra},
    {"barras", TPedacoTexto::Tipo::Barras},
    {"descricao", TPedacoTexto::Tipo::Descricao},
    {"descricaoMaiuscula", TPedacoTexto::Tipo::DescricaoMaiuscula},
    {"preco", TPedacoTexto::Tipo::Preco},
    {"aPrazo", TPedacoTexto::Tipo::APrazo},
    {"parcela", TPedacoTexto::Tipo::Parcela},
    {"parcelas", TPedacoTexto::Tipo::Parcelas},
    {"juro", TPedacoTexto::Tipo::Juro},
};

// Where a text stands decides which terms it may use. Product terms are accepted in data alone,
// and this is what lets the engine expand commands without a product.
enum class Contexto { Dado, Prefixo, Comando };

// "{nome}" or "{nome:p-q}" in data; "{topo+N}", "{N-topo}", "{N-margem}" in prefixes; "{margem}" in plain
// commands.
TModeloTexto compilaTexto(const QString &texto, Contexto contexto, const QString &onde)
{
    // "{descricao:1-20}" captures the name, 1 and 20; "{descricao:5-}" leaves the third capture
    // empty, which stands for an open end.
    static const QRegularExpression fatia(QStringLiteral("^([A-Za-z]+)(?::(\\d+)-(\\d*))?$"));
    static const QRegularExpression topoMais(QStringLiteral("^topo\\+(\\d+)$"));
    static const QRegularExpression topoMenos(QStringLiteral("^(\\d+)-topo$"));
    static const QRegularExpression margemMenos(QStringLiteral("^(\\d+)-margem$"));
    TModeloTexto r;
    QString literal;
    // Splits the text into literal runs and terms in their written order: "A{topo+10},20," becomes
    // the literal "A", an offset piece with constant 10, and the literal ",20,". There is no
    // escape for braces, so neither can appear as a printed character.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'}')
            falha(onde, QStringLiteral("\"}\" sem \"{\" em \"%1\"").arg(texto));
        if (c != u'{') {
            literal += c;
            continue;
        }
        const qsizetype fimTermo = texto.indexOf(u'}', i);
        if (fimTermo < 0)
            falha(onde, QStringLiteral("\"{\" sem \"}\" em \"%1\"").arg(texto));
        const QString termo = texto.mid(i + 1, fimTermo - i - 1);
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = fimTermo;
        // The literal read so far must go in before the term, or the pieces would change places.
        // Empty literals are not stored, so a text that opens with a term has that term as its
        // first piece.
        if (!literal.isEmpty()) {
            r.push_back({TPedacoTexto::Tipo::Literal, literal});
            literal.clear();
        }
        TPedacoTexto p;
        bool achou = false;
        if (contexto == Contexto::Dado) {
            const auto m = fatia.match(termo);
            if (m.hasMatch())
                for (const NomeTermo &t : kTermosDado)
                    if (m.captured(1) == QLatin1String(t.nome)) {
                        p.tipo = t.tipo;
                        achou = true;
                        // Without a range the piece keeps its default bounds. "{codigo:2-4}" sets
                        // 2 and 4, while "{codigo:0-4}" and "{codigo:4-2}" are refused. An end
                        // written as 0 means the same as an open one.
                        if (m.capturedLength(2) > 0) {
                            p.de = m.captured(2).toInt();
                            p.ate = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
                            if (p.de < 1 || (p.ate != 0 && p.ate < p.de))
                                falha(onde, QStringLiteral("faixa inválida em \"{%1}\"").arg(termo));
                        }
                    }
        } else if (contexto == Contexto::Prefixo) {
            if (const auto m = topoMais.match(termo); m.hasMatch()) {
                p.tipo = TPedacoTexto::Tipo::TopoMais;
                p.constante = m.captured(1).toInt();
                achou = true;
            } else if (const auto m2 = topoMenos.match(termo); m2.hasMatch()) {
                p.tipo = TPedacoTexto::Tipo::TopoMenos;
                p.constante = m2.captured(1).toInt();
                achou = true;
            } else if (const auto m3 = margemMenos.match(termo); m3.hasMatch()) {
                p.tipo = TPedacoTexto::Tipo::MargemMenos;
                p.constante = m3.captured(1).toInt();
                achou = true;
            }
        } else if (termo == QLatin1String("margem")) {
            p.tipo = TPedacoTexto::Tipo::Margem;
            achou = true;
        }
        // A term that is valid elsewhere, such as "{codigo}" in a prefix, also ends here, since
        // each context tries its own names only.
        if (!achou)
            falha(onde, QStringLiteral("valor desconhecido \"{%1}\"").arg(termo));
        r.push_back(p);
    }
    if (!literal.isEmpty())
        r.push_back({TPedacoTexto::Tipo::Literal, literal});
    return r;
}

// --- conditions: ou := e ("|" e)* ; e := fator ("&" fator)* ; fator := "!" fator | "(" ou ")" | nome ---

struct LeitorCondicao
{
    // A recursive descent reader with one method per rule. Each method starts at `pos` and leaves
    // it just after what it used, so the three share the position through this object.
    // "preco|prazo&!presente" reads as preco, or prazo together with not presente.
    QString texto;
    qsizetype pos = 0;
    QString onde;

    void brancos()
    {
        while (pos < texto.size() && texto[pos].isSpace())
            ++pos;
    }
    [[noreturn]] void erro(const QString &oque) const
    {
        falha(onde, QStringLiteral("condição \"%1\": %2").arg(texto, oque));
    }
    // A single operand comes back as it is, without a node around it. Several operands become the
    // children of one node, so "preco|prazo|presente" gives one Or with three children instead of
    // a nested chain.
    TCondicao ou()
    {
        TCondicao a = e();
        brancos();
        if (pos >= texto.size() || texto[pos] != u'|')
            return a;
        TCondicao r;
        r.tipo = TCondicao::Tipo::Ou;
        r.filhos.push_back(std::move(a));
        while (pos < texto.size() && texto[pos] == u'|') {
            ++pos;
            r.filhos.push_back(e());
            brancos();
        }
        return r;
    }
    // Same shape as ou(), one level down. Because ou() takes its operands from here, "&" binds
    // tighter than "|".
    TCondicao e()
    {
        TCondicao a = fator();
        brancos();
        if (pos >= texto.size() || texto[pos] != u'&')
            return a;
        TCondicao r;
        r.tipo = TCondicao::Tipo::E;
        r.filhos.push_back(std::move(a));
        while (pos < texto.size() && texto[pos] == u'&') {
            ++pos;
            r.filhos.push_back(fator());
            brancos();
        }
        return r;
    }
    TCondicao fator()
    {
        brancos();
        // Reached for an empty condition and for one that ends in an operator, such as "preco&".
        if (pos >= texto.size())
            erro(QStringLiteral("termina antes do fim"));
        if (texto[pos] == u'!') {
            ++pos;
            TCondicao r;
            r.tipo = TCondicao::Tipo::Nao;
            // Negates the next factor alone: "!preco&prazo" means not preco, and prazo. Calling
            // fator() again also allows "!!preco" and a negated group.
            r.filhos.push_back(fator());
            return r;
        }
        if (texto[pos] == u'(') {
            ++pos;
            // Parentheses start again at the loosest rule, so an "|" inside them is grouped before
            // an "&" outside.
            TCondicao r = ou();
            brancos();
            if (pos >= texto.size() || texto[pos] != u')')
                erro(QStringLiteral("falta \")\""));
            ++pos;
            return r;
        }
        const qsizetype inicio = pos;
        // Digits count after the first letter, which "barras13" needs. If no letter stands here
        // the name stays empty, is not found below and raises the error, so reading cannot stall
        // on a stray character.
        while (pos < texto.size() && (texto[pos].isLetter() || (pos > inicio && texto[pos].isDigit())))
            ++pos;
        const QString nome = texto.mid(inicio, pos - inicio);
        static const std::map<QString, TCondicao::Nome> nomes = {
            {QStringLiteral("preco"), TCondicao::Nome::Preco},
            {QStringLiteral("promocional"), TCondicao::Nome::Promocional},
            {QStringLiteral("prazo"), TCondicao::Nome::Prazo},
            {QStringLiteral("referencia"), TCondicao::Nome::Referencia},
            {QStringLiteral("refBarras"), TCondicao::Nome::RefBarras},
            {QStringLiteral("descricaoMaior"), TCondicao::Nome::DescricaoMaior},
            {QStringLiteral("presente"), TCondicao::Nome::Presente},
            {QStringLiteral("temCodBarra"), TCondicao::Nome::TemCodBarra},
            {QStringLiteral("temReferencia"), TCondicao::Nome::TemReferencia},
            {QStringLiteral("temBarras"), TCondicao::Nome::TemBarras},
            {QStringLiteral("barras13"), TCondicao::Nome::Barras13},
            {QStringLiteral("nunca"), TCondicao::Nome::Nunca},
        };
        const auto it = nomes.find(nome);
        if (it == nomes.end())
            erro(QStringLiteral("nome desconhecido \"%1\"").arg(nome));
        TCondicao r;
        r.tipo = TCondicao::Tipo::Nome;
        r.nome = it->second;
        return r;
    }
};

TCondicao compilaCondicao(const QJsonValue &v, const QString &onde)
{
    // A missing key gives the default condition. A JSON null is a present value, not a missing
    // one, and is refused as not being text.
    if (v.isUndefined())
        return {};
    if (!v.isString())
        falha(onde, QStringLiteral("\"quando\" deve ser um texto"));
    LeitorCondicao l{v.toString(), 0, onde};
    TCondicao c = l.ou();
    l.brancos();
    // The reader stops at the first thing it cannot join. "preco prazo" ends after "preco", and
    // without this test the second name would be dropped unnoticed.
    if (l.pos != l.texto.size())
        l.erro(QStringLiteral("sobra \"%1\"").arg(l.texto.mid(l.pos)));
    return c;
}

// Refuses keys outside the list. Otherwise a misspelled optional key, for example "quando" with a
// letter missing, would load and leave its line without the condition.
void soChaves(const QJsonObject &o, std::initializer_list<const char *> aceitas, const QString &onde)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        for (const char *a : aceitas)
            ok = ok || it.key() == QLatin1String(a);
        if (!ok)
            falha(onde, QStringLiteral("chave desconhecida \"%1\"").arg(it.key()));
    }
}

// True when the condition reads the product (a plain command line has none).
bool leProduto(const TCondicao &c)
{
    // This list has to match the names that avalia answers from the product. One missing here
    // would be let into a command line, where it has no product to read.
    if (c.tipo == TCondicao::Tipo::Nome)
        return c.nome == TCondicao::Nome::TemCodBarra || c.nome == TCondicao::Nome::TemReferencia ||
               c.nome == TCondicao::Nome::TemBarras || c.nome == TCondicao::Nome::Barras13;
    for (const TCondicao &f : c.filhos)
        if (leProduto(f))
            return true;
    return false;
}

// Plain command lines: a text, or {"texto": ..., "quando": ...} with a condition on the options only. An
// empty text is an empty line (a set-up block may hold some).
std::vector<TComandoEtiqueta> comandos(const QJsonValue &v, const QString &onde)
{
    // An absent key is no array either, so "inicio", "cabecalho" and "fim" must all be written in
    // the table, the first two possibly as empty lists.
    if (!v.isArray())
        falha(onde, QStringLiteral("deve ser uma lista de textos"));
    std::vector<TComandoEtiqueta> r;
    for (const QJsonValue &l : v.toArray()) {
        TComandoEtiqueta c;
        if (l.isObject()) {
            const QJsonObject o = l.toObject();
            soChaves(o, {"texto", "quando"}, onde);
            if (!o.value(QLatin1String("texto")).isString())
                falha(onde, QStringLiteral("\"texto\" deve ser um texto"));
            c.texto = compilaTexto(o.value(QLatin1String("texto")).toString(), Contexto::Comando, onde);
            c.quando = compilaCondicao(o.value(QLatin1String("quando")), onde);
            if (leProduto(c.quando))
                falha(onde, QStringLiteral("a condição de uma linha de comando não pode ler o produto"));
        } else if (l.isString()) {
            c.texto = compilaTexto(l.toString(), Contexto::Comando, onde);
        } else {
            falha(onde, QStringLiteral("deve ser uma lista de textos"));
        }
        r.push_back(std::move(c));
    }
    return r;
}

// A text for every position, or one per position.
std::vector<TModeloTexto> porPosicao(const QJsonValue &v, int posicoes, Contexto contexto,
                                     const QString &onde)
{
    // Whatever the form of the input, the result holds exactly `posicoes` texts. The engine
    // indexes it by position without a bounds check and depends on this.
    std::vector<TModeloTexto> r;
    if (v.isString()) {
        for (int i = 0; i < posicoes; ++i)
            r.push_back(compilaTexto(v.toString(), contexto, onde));
        return r;
    }
    if (!v.isArray() || v.toArray().size() != posicoes)
        falha(onde,
              QStringLiteral("deve ser um texto ou uma lista de %1 textos (um por posição)").arg(posicoes));
    for (const QJsonValue &t : v.toArray()) {
        if (!t.isString())
            falha(onde, QStringLiteral("deve ser uma lista de textos"));
        r.push_back(compilaTexto(t.toString(), contexto, onde));
    }
    return r;
}

// Without `base` this reads the main line, where "em" and "dado" are required because porPosicao
// refuses a missing value. With `base` it starts from a copy and replaces just the keys present:
// an override with only "dado" keeps the prefix and the condition of the main line.
TLinhaVariante variante(const QJsonObject &o, const TLinhaVariante *base, int posicoes, const QString &onde)
{
    TLinhaVariante v;
    if (base)
        v = *base;
    if (o.contains(QLatin1String("em")) || !base) {
        v.em = porPosicao(o.value(QLatin1String("em")), posicoes, Contexto::Prefixo,
                          onde + QStringLiteral(" em"));
        // The engine writes the quoted data straight after the prefix, so the prefix must bring
        // its own last comma, as in A10,20,0,3,1,1,N, before the quote. A and B are the EPL2 text
        // and bar code commands. The empty test comes first because front() and back() need a
        // piece.
        for (const TModeloTexto &t : v.em) {
            if (t.empty() || t.front().tipo != TPedacoTexto::Tipo::Literal ||
                !(t.front().texto.startsWith(u'A') || t.front().texto.startsWith(u'B')) ||
                !(t.back().tipo == TPedacoTexto::Tipo::Literal && t.back().texto.endsWith(u',')))
                falha(onde,
                      QStringLiteral("o prefixo de uma linha começa por \"A\" ou \"B\" e termina em \",\""));
        }
    }
    if (o.contains(QLatin1String("dado")) || !base)
        v.dado = porPosicao(o.value(QLatin1String("dado")), posicoes, Contexto::Dado,
                            onde + QStringLiteral(" dado"));
    if (o.contains(QLatin1String("quando")) || !base) {
        const QJsonValue q = o.value(QLatin1String("quando"));
        // Conditions copied from `base` go first; otherwise the push_back calls below would add to
        // them, and the engine would still read the old ones at the front.
        v.quando.clear();
        if (q.isArray()) {
            // one condition per position
            if (q.toArray().size() != posicoes)
                falha(onde,
                      QStringLiteral("\"quando\" deve ser um texto ou uma lista de %1 textos").arg(posicoes));
            for (const QJsonValue &c : q.toArray())
                v.quando.push_back(compilaCondicao(c, onde));
        } else {
            // One condition, or none at all, is repeated for each position, so `quando` has the
            // same length as `em` and `dado`.
            v.quando.assign(size_t(posicoes), compilaCondicao(q, onde));
        }
    }
    return v;
}

const QRegularExpression &nomeId()
{
    static const QRegularExpression r(QStringLiteral("^[0-9A-Za-z_]{1,20}$"));
    return r;
}

TLayoutEtiqueta layout(const QJsonObject &o, const QString &onde0)
{
    soChaves(o,
             {"id", "legenda", "arquivo", "inicio", "cabecalho", "posicoes", "fim", "linhas",
              "notaComPromocional"},
             onde0);
    TLayoutEtiqueta l;
    l.id = o.value(QLatin1String("id")).toString();
    // The id is checked before it joins `onde`, so later messages for this layout name it in a
    // known form.
    if (!nomeId().match(l.id).hasMatch())
        falha(onde0, QStringLiteral("\"id\" deve ter letras, dígitos ou \"_\""));
    const QString onde = onde0 + QStringLiteral(" \"%1\"").arg(l.id);
    l.legenda = o.value(QLatin1String("legenda")).toString();
    if (l.legenda.isEmpty() || l.legenda.size() > 60)
        falha(onde, QStringLiteral("\"legenda\" deve ter de 1 a 60 caracteres"));
    l.arquivo = o.value(QLatin1String("arquivo")).toString();
    // No slash and no dot other than that of ".txt" can pass, so the value is a bare file name
    // without a folder part.
    static const QRegularExpression arquivo(QStringLiteral("^[0-9A-Za-z_]{1,20}\\.txt$"));
    if (!arquivo.match(l.arquivo).hasMatch())
        falha(onde, QStringLiteral("\"arquivo\" deve ser um nome simples terminado em \".txt\""));
    const QJsonValue posicoes = o.value(QLatin1String("posicoes"));
    // JSON numbers arrive as doubles. Comparing with the integer form refuses a fraction such as
    // 2.5, and the limits keep the per-position lists between 1 and 8 entries.
    if (!posicoes.isDouble() || posicoes.toDouble() != double(posicoes.toInt()) || posicoes.toInt() < 1 ||
        posicoes.toInt() > 8)
        falha(onde, QStringLiteral("\"posicoes\" deve ser um número inteiro de 1 a 8"));
    l.posicoes = posicoes.toInt();
    l.inicio = comandos(o.value(QLatin1String("inicio")), onde + QStringLiteral(" inicio"));
    l.cabecalho = comandos(o.value(QLatin1String("cabecalho")), onde + QStringLiteral(" cabecalho"));
    l.fim = comandos(o.value(QLatin1String("fim")), onde + QStringLiteral(" fim"));
    const QJsonValue promocional = o.value(QLatin1String("notaComPromocional"));
    if (!promocional.isUndefined() && !promocional.isBool())
        falha(onde, QStringLiteral("\"notaComPromocional\" deve ser true ou false"));
    l.notaComPromocional = promocional.toBool(false);
    if (l.fim.empty())
        falha(onde, QStringLiteral("\"fim\" não pode ser vazio (o formulário não seria impresso)"));
    const QJsonValue linhas = o.value(QLatin1String("linhas"));
    if (!linhas.isArray() || linhas.toArray().isEmpty())
        falha(onde, QStringLiteral("\"linhas\" deve ser uma lista não vazia"));
    int n = 0;
    for (const QJsonValue &lv : linhas.toArray()) {
        const QString ondeLinha = onde + QStringLiteral(" linha %1").arg(++n);
        if (!lv.isObject())
            falha(ondeLinha, QStringLiteral("deve ser um objeto"));
        const QJsonObject lo = lv.toObject();
        soChaves(lo, {"em", "dado", "quando", "fontes"}, ondeLinha);
        TLinhaEtiqueta linha;
        const TLinhaVariante base = variante(lo, nullptr, l.posicoes, ondeLinha);
        // Each source starts with the main line, so the engine can pick a variant by source even
        // when the table has no "fontes" for it.
        linha.porFonte.fill(base);
        const QJsonValue fontes = lo.value(QLatin1String("fontes"));
        if (!fontes.isUndefined()) {
            if (!fontes.isObject())
                falha(ondeLinha, QStringLiteral("\"fontes\" deve ser um objeto"));
            const QJsonObject fo = fontes.toObject();
            soChaves(fo, {"estoque", "relacionar", "nota"}, ondeLinha + QStringLiteral(" fontes"));
            const std::pair<const char *, TFonteProdutos> nomes[] = {
                {"estoque", TFonteProdutos::Estoque},
                {"relacionar", TFonteProdutos::Relacionar},
                {"nota", TFonteProdutos::NotaCompra}};
            for (const auto &[nome, fonte] : nomes) {
                const QJsonValue ov = fo.value(QLatin1String(nome));
                if (ov.isUndefined())
                    continue;
                if (!ov.isObject())
                    falha(ondeLinha,
                          QStringLiteral("\"fontes.%1\" deve ser um objeto").arg(QLatin1String(nome)));
                soChaves(ov.toObject(), {"em", "dado", "quando"}, ondeLinha);
                // Overrides build on the main line and not on one another, so the order of the
                // sources does not matter.
                linha.porFonte[size_t(fonte)] = variante(ov.toObject(), &base, l.posicoes, ondeLinha);
            }
        }
        l.linhas.push_back(std::move(linha));
    }
    return l;
}

// Paths by model name, and the tables already read from them. `lock` must be held for any use of
// either map once the registry is set up. Loaded tables are shared and constant, so a caller may
// keep one after the lock is released.
struct Registro
{
    std::mutex lock;
    std::map<QString, QString> caminhos;
    std::map<QString, std::shared_ptr<const TTabelaModelo>> carregadas;
};

Registro &registro()
{
    static Registro r;
    static std::once_flag inicial;
    // The built-in models are entered once, on first use and before any caller can take the lock,
    // so a later registration under the same name replaces the built-in path. Paths that start
    // with ":" are Qt resources.
    std::call_once(inicial, [] {
        r.caminhos[QStringLiteral("Argox Modelo OS 214")] = QStringLiteral(":/etiquetas/argox_os214.json");
        r.caminhos[QStringLiteral("Argox Modelo OS 214 plus")] =
            QStringLiteral(":/etiquetas/argox_os214_plus.json");
        r.caminhos[QStringLiteral("Zebra Modelo TLP 2844")] =
            QStringLiteral(":/etiquetas/zebra_tlp2844.json");
        r.caminhos[QStringLiteral("Elgin Modelo BTP-L42")] = QStringLiteral(":/etiquetas/elgin_btpl42.json");
        r.caminhos[QStringLiteral("Zebra Modelo GC420T")] = QStringLiteral(":/etiquetas/zebra_gc420t.json");
    });
    return r;
}

} // namespace

// Null when there is no such id. The pointer leads into `layouts`, so it lasts only while the
// table lives and that vector is not changed.
const TLayoutEtiqueta *TTabelaModelo::layout(const QString &id) const
{
    for (const TLayoutEtiqueta &l : layouts)
        if (l.id == id)
            return &l;
    return nullptr;
}

const TLayoutEtiqueta *TTabelaModelo::layoutPorLegenda(const QString &legenda) const
{
    for (const TLayoutEtiqueta &l : layouts)
        if (l.legenda == legenda)
            return &l;
    return nullptr;
}

TTabelaModelo CarregaTabelaModelo(const QByteArray &json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    // The offset reported is the one at which the JSON parser stopped, which helps more than a
    // layout name while nothing has been read.
    if (erro.error != QJsonParseError::NoError)
        falha(QStringLiteral("posição %1").arg(erro.offset), erro.errorString());
    if (!doc.isObject())
        falha(QStringLiteral("raiz"), QStringLiteral("deve ser um objeto"));
    const QJsonObject o = doc.object();
    soChaves(o, {"formato", "modelo", "layouts"}, QStringLiteral("raiz"));
    // A missing or non-numeric "formato" reads as 0 and is refused like any other number.
    if (o.value(QLatin1String("formato")).toInt() != 1)
        falha(QStringLiteral("raiz"), QStringLiteral("\"formato\" deve ser 1"));
    TTabelaModelo t;
    t.modelo = o.value(QLatin1String("modelo")).toString();
    if (t.modelo.isEmpty() || t.modelo.size() > 40)
        falha(QStringLiteral("raiz"), QStringLiteral("\"modelo\" deve ter de 1 a 40 caracteres"));
    const QJsonValue layouts = o.value(QLatin1String("layouts"));
    if (!layouts.isArray() || layouts.toArray().isEmpty())
        falha(t.modelo, QStringLiteral("\"layouts\" deve ser uma lista não vazia"));
    for (const QJsonValue &lv : layouts.toArray()) {
        if (!lv.isObject())
            falha(t.modelo, QStringLiteral("cada layout deve ser um objeto"));
        TLayoutEtiqueta l = layout(lv.toObject(), t.modelo);
        // Both lookups return the first match, so a repeated id or caption would make the second
        // layout unreachable. File names are compared as well, to keep layouts of one table from
        // writing over each other's output. Other tables are not compared.
        if (t.layout(l.id) || t.layoutPorLegenda(l.legenda))
            falha(t.modelo, QStringLiteral("layout \"%1\" repetido").arg(l.id));
        for (const TLayoutEtiqueta &outro : t.layouts)
            if (outro.arquivo == l.arquivo)
                falha(t.modelo, QStringLiteral("arquivo \"%1\" repetido").arg(l.arquivo));
        t.layouts.push_back(std::move(l));
    }
    return t;
}

// Dropping the loaded table makes the next TabelaModelo read from the new path, while callers that
// hold the old table keep it. The path is not opened here, so a wrong one shows up only at that
// next call.
void RegistraModeloEtiqueta(const QString &modelo, const QString &caminhoTabela)
{
    Registro &r = registro();
    std::lock_guard guard(r.lock);
    r.caminhos[modelo] = caminhoTabela;
    r.carregadas.erase(modelo);
}

QStringList ModelosEtiquetaRegistrados()
{
    Registro &r = registro();
    std::lock_guard guard(r.lock);
    QStringList l;
    // The names come out in the map's sorted order, not in the order of registration.
    for (const auto &[modelo, caminho] : r.caminhos)
        l << modelo;
    return l;
}

// Null means the model is not registered; a file that cannot be opened or holds a bad table raises
// EEtiqueta. The lock is held during the load, so two threads asking for the same model read it
// once. Nothing called under it may come back to the registry, because the mutex is not recursive.
std::shared_ptr<const TTabelaModelo> TabelaModelo(const QString &modelo)
{
    Registro &r = registro();
    std::lock_guard guard(r.lock);
    if (const auto it = r.carregadas.find(modelo); it != r.carregadas.end())
        return it->second;
    const auto c = r.caminhos.find(modelo);
    if (c == r.caminhos.end())
        return nullptr;
    QFile f(c->second);
    if (!f.open(QIODevice::ReadOnly))
        throw EEtiqueta{QStringLiteral("Tabela de etiquetas do modelo \"%1\" não encontrada.").arg(modelo)};
    auto t = std::make_shared<const TTabelaModelo>(CarregaTabelaModelo(f.readAll()));
    // Catches a path registered under the wrong model, whose layouts would otherwise be offered
    // for another printer.
    if (t->modelo != modelo)
        throw EEtiqueta{QStringLiteral("A tabela \"%1\" é do modelo \"%2\", não de \"%3\".")
                            .arg(c->second, t->modelo, modelo)};
    // Stored only after all checks, so a failed load leaves no entry and the next call tries the
    // file again.
    r.carregadas[modelo] = t;
    return t;
}

} // namespace tavil::backoffice::labels
