#include "fiscal/dfe/leitor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <libxml/dict.h>

#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/cp1252.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;
using leitura_campo::conteudoCampo;
using leitura_campo::decimalEscrito;

namespace {

struct Condicao
{
    QByteArray nome;
    QString valor;
    bool temValor = false;
};

struct Seletor
{
    QString nome;
    std::vector<Condicao> condicoes;
};

// A name to match against elements without building strings: the local name, or prefix and local
// name when it is written with one ("nfe:NFe").
class NomeXml
{
public:
    explicit NomeXml(const QString &nome)
    {
        // Element names of the layouts are ASCII: kept on the stack; others go through UTF-8.
        char *destino = m_curto;
        if (nome.size() < qsizetype(sizeof(m_curto))) {
            for (QChar c : nome) {
                if (c.unicode() >= 0x80) {
                    destino = nullptr;
                    break;
                }
                *destino++ = char(c.unicode());
            }
        } else {
            destino = nullptr;
        }
        if (destino) {
            *destino = '\0';
            m_texto = m_curto;
        } else {
            m_longo = nome.toUtf8();
            m_texto = m_longo.constData();
        }
        if (const char *p = std::strchr(m_texto, ':')) {
            m_prefixo = std::string_view(m_texto, std::size_t(p - m_texto));
            m_texto = p + 1;
            m_comPrefixo = true;
        }
    }
    NomeXml(const NomeXml &) = delete;
    NomeXml &operator=(const NomeXml &) = delete;

    bool vazio() const { return !m_comPrefixo && *m_texto == '\0'; }
    // The document dictionary's own copy of this name when the name carries no prefix; null otherwise
    // (no dictionary, or no element of the document has the name).
    const xmlChar *daDicionario(const xmlNode *no) const
    {
        const xmlDict *dicionario = no && no->doc ? no->doc->dict : nullptr;
        if (!dicionario || m_comPrefixo)
            return nullptr;
        return xmlDictExists(const_cast<xmlDict *>(dicionario), reinterpret_cast<const xmlChar *>(m_texto),
                             -1);
    }
    bool comPrefixo() const { return m_comPrefixo; }
    // False when the element's name cannot be this one in any case (its first byte differs).
    bool podeCasarSemCaixa(const xmlNode *n) const
    {
        const auto minusculo = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
        };
        return n->name && minusculo(n->name[0]) == minusculo(static_cast<unsigned char>(m_texto[0]));
    }
    // False only when no element of the node's document can have this name: the parser keeps every
    // element name of a document in the document's dictionary.
    bool podeExistir(const xmlNode *no) const
    {
        const xmlDict *dicionario = no && no->doc ? no->doc->dict : nullptr;
        return !dicionario || xmlDictExists(const_cast<xmlDict *>(dicionario),
                                            reinterpret_cast<const xmlChar *>(m_texto), -1);
    }
    // The element's local name, or its name as written, is this name.
    bool casa(const xmlNode *n, bool ignoraCaixa) const
    {
        const auto *local = reinterpret_cast<const xmlChar *>(m_texto);
        const bool igual = ignoraCaixa ? xmlStrcasecmp(n->name, local) == 0 : xmlStrEqual(n->name, local);
        if (!igual || !m_comPrefixo)
            return igual && !m_comPrefixo;
        if (!n->ns || !n->ns->prefix)
            return false;
        const auto *prefixo = reinterpret_cast<const char *>(n->ns->prefix);
        if (std::strlen(prefixo) != m_prefixo.size())
            return false;
        return ignoraCaixa
                   ? xmlStrncasecmp(n->ns->prefix, reinterpret_cast<const xmlChar *>(m_prefixo.data()),
                                    int(m_prefixo.size())) == 0
                   : m_prefixo == prefixo;
    }

private:
    char m_curto[64];
    QByteArray m_longo;
    const char *m_texto = nullptr;
    std::string_view m_prefixo;
    bool m_comPrefixo = false;
};

// "det nItem=\"2\"" -> element det whose attribute nItem is 2.
Seletor seletor(const QString &tag)
{
    Seletor s;
    const QString t = shared::TiraEspacos(tag);
    const qsizetype branco = t.indexOf(QLatin1Char(' '));
    s.nome = branco < 0 ? t : t.left(branco);
    if (branco < 0)
        return s;
    const QString resto = t.mid(branco + 1);
    static const QRegularExpression par(QStringLiteral(R"(([^\s=]+)\s*=\s*(?:(["'])(.*?)\2)?)"));
    auto it = par.globalMatch(resto);
    while (it.hasNext()) {
        const auto m = it.next();
        s.condicoes.push_back({m.captured(1).toUtf8(), m.captured(3), m.capturedLength(2) > 0});
    }
    return s;
}

bool atende(xmlNode *n, const NomeXml &nome, const Seletor &s)
{
    if (!nome.casa(n, false))
        return false;
    for (const Condicao &c : s.condicoes) {
        bool existe = false;
        const QString v = atributo(n, c.nome.constData(), &existe);
        if (!existe || (c.temValor && v != c.valor))
            return false;
    }
    return true;
}

// An attribute name given as "nome" or "nome=" (letters, digits, '_', '-', '.'; not xmlns) copied as it
// is matched; false for every other form, which goes the general way.
bool nomeAtributoSimples(const QString &atributo, char (&saida)[48])
{
    qsizetype tamanho = atributo.size();
    if (tamanho > 0 && atributo.at(tamanho - 1) == QLatin1Char('='))
        --tamanho;
    if (tamanho <= 0 || tamanho >= qsizetype(sizeof(saida)))
        return false;
    for (qsizetype i = 0; i < tamanho; ++i) {
        const char16_t c = atributo.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
              c == u'-' || c == u'.'))
            return false;
        saida[i] = char(c);
    }
    saida[tamanho] = '\0';
    return std::strcmp(saida, "xmlns") != 0;
}

} // namespace

TLeitor::TLeitor() = default;

void TLeitor::setArquivo(const QString &texto)
{
    m_arquivo = texto;
    m_lido = false;
    m_doc.reset();
    m_docsGrupo.clear();
    m_nivel.fill(nullptr);
    m_busca.fill({});
    ++m_geracao;
    m_catalogo.limpa();
    m_mapas.clear();
    m_usosMapa.clear();
    m_grupo = nullptr;
    m_erro.clear();
}

void TLeitor::setArquivo(const QString &texto, XmlDocPtr arvore)
{
    setArquivo(texto);
    if (arvore && arvore->dict) {
        m_doc = std::move(arvore);
        m_lido = true;
        // One walk makes every element name its dictionary's own copy, as the parser makes them (a tree
        // built or changed by other code may hold names of its own), and catalogues the names.
        m_catalogo.monta(xmlDocGetRootElement(m_doc.get()), true);
    }
}

void TLeitor::garanteDocumento()
{
    if (m_lido)
        return;
    m_lido = true;
    QString texto = m_arquivo;
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    if (!shared::TiraEspacos(texto).isEmpty())
        m_doc = LeXmlSeguro(texto, &m_erro);
}

xmlDoc *TLeitor::Documento()
{
    garanteDocumento();
    return m_doc.get();
}

QString TLeitor::Grupo() const
{
    return xmlExterno(m_grupo);
}

void TLeitor::setGrupo(const QString &texto)
{
    if (texto == m_arquivo) {
        garanteDocumento();
        m_grupo = m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
        return;
    }
    XmlDocPtr doc = LeXmlSeguro(texto);
    m_grupo = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (doc)
        m_docsGrupo.push_back(std::move(doc));
}

bool TLeitor::CarregarArquivo(const QString &CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EFscException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        texto = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
        texto = dec.decode(bytes.mid(2));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        texto = utf8.decode(bytes);
        if (utf8.hasError()) {
            texto = platform::fromCp1252(bytes);
        }
    }
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    QString junto;
    for (const QString &l : linhas)
        junto += l + QStringLiteral("\r\n");
    setArquivo(junto);
    return true;
}

TLeitorGrupo TLeitor::rExtrai(int nivel, const QString &TagInicio, const QString &, int item)
{
    if (nivel < 1 || nivel > 10)
        throw std::out_of_range("TLeitor level out of range");
    garanteDocumento();
    m_nivel[0] = m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
    m_grupo = nullptr;
    xmlNode *base = m_nivel[std::size_t(nivel - 1)];
    if (!base || item < 1)
        return {};
    // Repeated groups are asked for one after the other (item 1, 2, 3...) and the same one again while
    // it is read: the search goes on from the last one found instead of starting again from the top.
    Busca &ultima = m_busca[std::size_t(nivel)];
    xmlNode *inicio = base;
    int contagem = 0;
    if (ultima.achado && ultima.base == base && ultima.tag == TagInicio && ultima.item <= item) {
        if (ultima.item == item) {
            m_nivel[std::size_t(nivel)] = ultima.achado;
            m_grupo = ultima.achado;
            return TLeitorGrupo(ultima.achado);
        }
        inicio = proximoElemento(ultima.achado, base);
        contagem = ultima.item;
    }
    // In a document this reader parsed, every element name is the dictionary's own copy: a plain ASCII
    // name (no blank, hence no attribute condition, and no prefix) is then found by comparing pointers,
    // and is not there at all when the dictionary lacks it.
    const bool proprio = documentoProprio(base);
    const auto achou = [&](xmlNode *n) {
        m_nivel[std::size_t(nivel)] = n;
        m_grupo = n;
        ultima = {base, TagInicio, item, n};
        return TLeitorGrupo(n);
    };
    const xmlChar *internado = nullptr;
    if (proprio && nomeInternado(TagInicio, base->doc->dict, &internado) && !internado)
        return {};
    // The first group of a name in the whole document (the groups after the items are asked for so).
    if (internado && item == 1 && contagem == 0 && base == m_nivel[0] && base->doc == m_doc.get()) {
        xmlNode *n = catalogo().primeiro(internado);
        return n ? achou(n) : TLeitorGrupo();
    }
    if (!internado) {
        // A plain name (no blanks, hence no attribute conditions) needs no parsing of the selector.
        const bool simples =
            std::none_of(TagInicio.cbegin(), TagInicio.cend(), [](QChar c) { return c.unicode() <= 0x20; });
        const Seletor s = simples ? Seletor{TagInicio, {}} : seletor(TagInicio);
        const NomeXml nome(s.nome);
        if (!nome.podeExistir(base))
            return {};
        internado = proprio && s.condicoes.empty() ? nome.daDicionario(base) : nullptr;
        if (!internado) {
            for (xmlNode *n = inicio; n; n = proximoElemento(n, base)) {
                if (atende(n, nome, s) && ++contagem == item)
                    return achou(n);
            }
            return {};
        }
    }
    for (xmlNode *n = inicio; n; n = proximoElemento(n, base)) {
        if (n->name == internado && n->type == XML_ELEMENT_NODE && ++contagem == item)
            return achou(n);
    }
    return {};
}

const TCatalogoNomes &TLeitor::catalogo() const
{
    if (!m_catalogo.montado() && m_doc)
        m_catalogo.monta(xmlDocGetRootElement(m_doc.get()), false);
    return m_catalogo;
}

const TMapaCampos *TLeitor::mapaDe(const TNomesCampos &nomes, bool jaNaPrimeira) const
{
    const auto id = std::size_t(nomes.id());
    if (id >= m_usosMapa.size()) {
        m_usosMapa.resize(id + 1, 0);
        m_mapas.resize(id + 1);
    }
    // A table read once in a document (most header groups) is matched by name; from its second reading
    // (the items' groups) it is resolved in the document once.
    std::uint8_t &usos = m_usosMapa[id];
    if (usos < 2 && (jaNaPrimeira || usos == 1)) {
        usos = 2;
        m_mapas[id] = TMapaCampos::monta(nomes, catalogo(), m_doc->dict);
    } else if (usos == 0) {
        usos = 1;
    }
    return m_mapas[id].get();
}

bool TLeitor::documentoProprio(const xmlNode *no) const
{
    return no && no->doc && no->doc->dict &&
           (no->doc == m_doc.get() || std::any_of(m_docsGrupo.cbegin(), m_docsGrupo.cend(),
                                                  [no](const XmlDocPtr &d) { return d.get() == no->doc; }));
}

TLeitor::NomeInternado *TLeitor::slotDoNome(const QString &nome, const xmlDict *dicionario)
{
    // The place of the name's text picks the slot; the name itself is compared, so a text freed and
    // replaced at the same place by another name is never taken for it.
    const std::size_t lugar = std::size_t(EspalhaPonteiro(nome.constData()) >> 56);
    if (m_internados.empty())
        m_internados.resize(256);
    NomeInternado &guardado = m_internados[lugar];
    const qsizetype tamanho = nome.size();
    if (guardado.geracao == m_geracao && guardado.dicionario == dicionario && guardado.tamanho == tamanho) {
        const char16_t *c = reinterpret_cast<const char16_t *>(nome.constData());
        qsizetype i = 0;
        while (i < tamanho && c[i] == static_cast<unsigned char>(guardado.nome[i]))
            ++i;
        if (i == tamanho)
            return &guardado;
    }
    char curto[sizeof(guardado.nome)];
    bool ascii = tamanho > 0 && tamanho < qsizetype(sizeof(curto));
    for (qsizetype i = 0; ascii && i < tamanho; ++i) {
        const char16_t c = nome.at(i).unicode();
        ascii = c > 0x20 && c < 0x80 && c != u':';
        curto[i] = char(c);
    }
    if (!ascii)
        return nullptr;
    curto[tamanho] = '\0';
    guardado.internado = xmlDictExists(const_cast<xmlDict *>(dicionario),
                                       reinterpret_cast<const xmlChar *>(curto), int(tamanho));
    std::memcpy(guardado.nome, curto, std::size_t(tamanho) + 1);
    guardado.tamanho = tamanho;
    guardado.dicionario = dicionario;
    guardado.geracao = m_geracao;
    guardado.caixaFeita = false;
    return &guardado;
}

bool TLeitor::nomeInternado(const QString &nome, const xmlDict *dicionario, const xmlChar **internado)
{
    const NomeInternado *guardado = slotDoNome(nome, dicionario);
    if (!guardado)
        return false;
    *internado = guardado->internado;
    return true;
}

TCatalogoNomes::Caixa TLeitor::caixaDoCampo(const QString &nome, const xmlChar **exato)
{
    NomeInternado *guardado = slotDoNome(nome, m_doc->dict);
    if (!guardado)
        return TCatalogoNomes::Caixa::Geral;
    if (!guardado->caixaFeita) {
        guardado->caixa =
            catalogo().resolve(guardado->nome, std::size_t(guardado->tamanho), m_doc->dict, &guardado->exato);
        guardado->caixaFeita = true;
    }
    *exato = guardado->exato;
    return guardado->caixa;
}

xmlNode *TLeitor::noDoCampo(const QString &TAG, const QString &TAGparada)
{
    // In the parsed document a plain name is found by its dictionary copy, or known to be absent.
    if (TAGparada.isEmpty() && grupoNoDocumento()) {
        const xmlChar *exato = nullptr;
        const TCatalogoNomes::Caixa caixa = caixaDoCampo(TAG, &exato);
        if (caixa == TCatalogoNomes::Caixa::Ausente)
            return nullptr;
        if (caixa == TCatalogoNomes::Caixa::Unico) {
            if (m_grupo == xmlDocGetRootElement(m_doc.get()))
                return catalogo().primeiro(exato);
            for (xmlNode *n = m_grupo; n; n = proximoElemento(n, m_grupo)) {
                if (n->name == exato)
                    return n;
            }
            return nullptr;
        }
    }
    const NomeXml nome(shared::TiraEspacos(TAG));
    const NomeXml parada(shared::TiraEspacos(TAGparada));
    for (xmlNode *n = m_grupo; n; n = proximoElemento(n, m_grupo)) {
        if (nome.podeCasarSemCaixa(n) && nome.casa(n, true))
            return n;
        if (!parada.vazio() && parada.casa(n, true))
            break;
    }
    return nullptr;
}

QVariant TLeitor::rCampo(T Tipo, const QString &TAG, const QString &TAGparada)
{
    const xmlNode *achado = noDoCampo(TAG, TAGparada);
    return ConverteCampoLido(Tipo, achado ? conteudoCampo(achado) : QString(), shared::TiraEspacos(TAG));
}

platform::Currency TLeitor::rDecimal(T Tipo, const QString &TAG)
{
    const xmlNode *achado = noDoCampo(TAG, {});
    if (!achado)
        return platform::Currency(); // as an empty text reads
    platform::Currency escrito;
    if (decimalEscrito(achado, &escrito))
        return escrito;
    return ConverteDecimalLido(Tipo, conteudoCampo(achado), TAG);
}

void TLeitor::rCampos(const TNomesCampos &nomes, xmlNode **achados) const
{
    std::fill(achados, achados + nomes.size(), nullptr);
    // In the parsed document the names are compared by their dictionary copies; the whole document's
    // first elements are known already.
    const bool todo = m_grupo && m_doc && m_grupo == xmlDocGetRootElement(m_doc.get());
    if (const TMapaCampos *mapa = grupoNoDocumento() ? mapaDe(nomes, todo) : nullptr) {
        if (mapa->vazio())
            return;
        if (todo) {
            for (int i = 0; i < nomes.size(); ++i)
                achados[i] = m_catalogo.primeiro(mapa->nome(i));
            return;
        }
        for (xmlNode *n = m_grupo; n; n = proximoElemento(n, m_grupo)) {
            const int p = mapa->posicao(n->name);
            if (p >= 0 && !achados[p])
                achados[p] = n;
        }
        return;
    }
    for (xmlNode *n = m_grupo; n; n = proximoElemento(n, m_grupo)) {
        if (!nomes.podeSer(n->name))
            continue;
        const int p = nomes.posicao(n->name);
        if (p >= 0 && !achados[p])
            achados[p] = n;
    }
}

bool TLeitor::NenhumNoDocumento(const TNomesCampos &nomes) const
{
    if (!m_doc || !m_doc->dict)
        return false;
    const TMapaCampos *mapa = mapaDe(nomes, true);
    return mapa && mapa->vazio();
}

QString TLeitor::rCampoCNPJCPF(const QString &TAGparada)
{
    QString r = rCampo(T::tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (r.trimmed().isEmpty())
        r = rCampo(T::tcStr, QStringLiteral("CPF"), TAGparada).toString();
    return r;
}

QVariant TLeitor::rAtributo(const QString &Atributo, const QString &Tag)
{
    // A plain attribute name ("nItem", "nItem=") the current group has itself: the group is the first
    // element that has it.
    if (char simples[48]; m_grupo && Tag.isEmpty() && nomeAtributoSimples(Atributo, simples)) {
        bool existe = false;
        const QString v = atributo(m_grupo, simples, &existe);
        if (existe)
            return QVariant(shared::TiraEspacos(v));
    }
    QString nome = shared::TiraEspacos(Atributo);
    if (nome.isEmpty() || !m_grupo)
        return QVariant(QString());
    if (nome.endsWith(QLatin1Char('=')))
        nome = shared::TiraEspacos(nome.chopped(1));
    QString elemento;
    const qsizetype branco = nome.lastIndexOf(QLatin1Char(' '));
    if (branco >= 0) {
        elemento = shared::TiraEspacos(nome.left(branco));
        nome = nome.mid(branco + 1);
    }
    const QByteArray nomeAttr = nome.toUtf8();

    xmlNode *inicio = m_grupo;
    if (!Tag.isEmpty()) {
        const NomeXml tag(seletor(Tag).nome);
        if (!tag.vazio()) {
            if (xmlNode *t = primeiroElemento(m_grupo, [&](xmlNode *n) { return tag.casa(n, false); }))
                inicio = t;
        }
    }
    const NomeXml nomeElemento(elemento);
    // In a document of this reader the element is found by the dictionary's copy of its name.
    const xmlChar *internado = nullptr;
    if (!elemento.isEmpty() && documentoProprio(m_grupo) &&
        nomeInternado(elemento, m_grupo->doc->dict, &internado) && !internado)
        return QVariant(QString());
    // Over the whole parsed document the search starts at the first element of that name.
    if (internado && Tag.isEmpty() && grupoNoDocumento() && m_grupo == xmlDocGetRootElement(m_doc.get())) {
        inicio = catalogo().primeiro(internado);
        if (!inicio)
            return QVariant(QString());
    }
    for (xmlNode *n = inicio; n; n = proximoElemento(n, m_grupo)) {
        if (!elemento.isEmpty() && (internado ? n->name != internado : !nomeElemento.casa(n, false)))
            continue;
        if (nome == QLatin1String("xmlns")) {
            for (xmlNs *ns = n->nsDef; ns; ns = ns->next) {
                if (!ns->prefix)
                    return QVariant(
                        shared::TiraEspacos(QString::fromUtf8(reinterpret_cast<const char *>(ns->href))));
            }
            continue;
        }
        bool existe = false;
        const QString v = atributo(n, nomeAttr.constData(), &existe);
        if (existe)
            return QVariant(shared::TiraEspacos(v));
    }
    return QVariant(QString());
}

int TLeitor::PosLast(const QString &SubStr, const QString &S)
{
    if (SubStr.isEmpty())
        return 0;
    return int(S.lastIndexOf(SubStr)) + 1;
}

} // namespace tavil::fiscal
