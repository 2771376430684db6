#include "fiscal/dfe/leitor.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include <QDate>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <libxml/dict.h>

#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::TDateTime;
using T = TfscTipoCampo;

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

// A decimal written as digits with at most one point (and a leading minus), read without copies.
template <typename Caractere> bool decimalSimples(const Caractere *valor, qsizetype tamanho, double &v)
{
    char texto[40];
    if (tamanho >= qsizetype(sizeof(texto)))
        return false;
    int pontos = 0;
    int digitos = 0;
    qsizetype i = 0;
    for (; i < tamanho; ++i) {
        const auto u = static_cast<std::make_unsigned_t<Caractere>>(valor[i]);
        if (u >= '0' && u <= '9')
            ++digitos;
        else if (u == '.')
            ++pontos;
        else if (!(u == '-' && i == 0))
            return false;
        texto[i] = char(u);
    }
    if (pontos > 1 || digitos == 0)
        return false;
    const auto [fim, erro] = std::from_chars(texto, texto + i, v);
    return erro == std::errc() && fim == texto + i;
}

bool decimalSimples(const QString &valor, double &v)
{
    return decimalSimples(reinterpret_cast<const char16_t *>(valor.constData()), valor.size(), v);
}

bool tipoDecimal(T tipo)
{
    switch (tipo) {
    case T::tcDe2:
    case T::tcDe3:
    case T::tcDe4:
    case T::tcDe5:
    case T::tcDe6:
    case T::tcDe7:
    case T::tcDe8:
    case T::tcDe10:
        return true;
    default:
        return false;
    }
}

int parteData(const QString &valor, int de, int tamanho)
{
    bool ok = false;
    const int v = valor.mid(de - 1, tamanho).trimmed().toInt(&ok);
    if (!ok)
        throw EConversaoErro(QStringLiteral("'%1' não é uma data ou hora válida").arg(valor));
    return v;
}

QVariant compoe(const QString &valor, int a, int m, int d, int h, int mi, int s, bool comData, bool comHora)
{
    QDate data = comData ? QDate(a, m, d) : TDateTime::epoch();
    QTime hora = comHora ? QTime(h, mi, s) : QTime(0, 0);
    if (!data.isValid() || !hora.isValid())
        throw EConversaoErro(QStringLiteral("'%1' não é uma data ou hora válida").arg(valor));
    if (!comData)
        return QVariant(TDateTime::fromTime(hora).value());
    return QVariant(TDateTime::fromDateTime(data, hora).value());
}

QVariant inteiro(const QString &valor, bool de64)
{
    const bool soDigitos =
        std::all_of(valor.begin(), valor.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const QString d = soDigitos ? valor : shared::ApenasNumeros(valor);
    bool ok = false;
    if (de64) {
        const qlonglong v = d.toLongLong(&ok);
        return QVariant(ok ? v : 0LL);
    }
    const int v = d.toInt(&ok);
    return QVariant(ok ? v : 0);
}

// A decimal field's text with "." as its only decimal point: "," counts as the point and all points but
// the last are dropped ("1.234,5" -> "1234.5").
QString numeroLido(const QString &valor)
{
    QString n = valor;
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    while (n.count(QLatin1Char('.')) > 1)
        n.remove(n.indexOf(QLatin1Char('.')), 1);
    return n;
}

// A field's content as the reader takes it: its text, or its inner XML when it holds elements.
QString conteudoCampo(const xmlNode *no)
{
    for (const xmlNode *c = no->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            return xmlInterno(no);
    }
    return textoNo(no);
}

// The text of a field held in one text node, trimmed of spaces and control characters as TiraEspacos
// trims it: in UTF-8 every byte up to 0x20 is such a character and no other character contains one.
// False when the field holds anything but one text node.
bool textoUnico(const xmlNode *no, std::string_view *saida)
{
    const xmlNode *texto = no->children;
    if (!texto || texto->next || texto->type != XML_TEXT_NODE || !texto->content)
        return false;
    const char *c = reinterpret_cast<const char *>(texto->content);
    std::size_t fim = std::strlen(c);
    std::size_t inicio = 0;
    while (inicio < fim && static_cast<unsigned char>(c[inicio]) <= 0x20)
        ++inicio;
    while (fim > inicio && static_cast<unsigned char>(c[fim - 1]) <= 0x20)
        --fim;
    *saida = std::string_view(c + inicio, fim - inicio);
    return true;
}

// A decimal field written as the layouts write it ("-?digits[.digits]", one text node, no blanks) read
// straight into a Currency, rounding half to even past the fourth decimal as the general reading does.
// Anything else (blanks, commas, exponents, markup, too many digits) answers false and goes the long way.
bool decimalEscrito(const xmlNode *no, platform::Currency *saida)
{
    const xmlNode *texto = no->children;
    if (!texto || texto->next || texto->type != XML_TEXT_NODE || !texto->content)
        return false;
    const unsigned char *c = texto->content;
    const bool negativo = *c == '-';
    if (negativo)
        ++c;
    std::int64_t valor = 0;
    int inteiros = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        if (++inteiros > 14)
            return false;
        valor = valor * 10 + (*c - '0');
    }
    if (inteiros == 0)
        return false;
    int casas = 0;
    int primeiroAlem = -1; // the fifth decimal, which decides the rounding
    bool restoAlem = false;
    if (*c == '.') {
        ++c;
        if (!(*c >= '0' && *c <= '9'))
            return false;
        for (; *c >= '0' && *c <= '9'; ++c) {
            if (casas < 4) {
                valor = valor * 10 + (*c - '0');
                ++casas;
            } else if (primeiroAlem < 0) {
                primeiroAlem = *c - '0';
            } else if (*c != '0') {
                restoAlem = true;
            }
        }
    }
    if (*c != '\0')
        return false;
    for (; casas < 4; ++casas)
        valor *= 10;
    if (primeiroAlem > 5 || (primeiroAlem == 5 && (restoAlem || (valor % 2) != 0)))
        ++valor;
    *saida = platform::Currency::fromRaw(negativo ? -valor : valor);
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

QVariant ConverteCampoLido(T Tipo, const QString &bruto, QAnyStringView tag)
{
    const QString valor = shared::TiraEspacos(bruto);
    const bool vazio = valor.isEmpty();
    if (tipoDecimal(Tipo)) {
        if (vazio)
            return QVariant(0.0);
        bool ok = false;
        // The usual form (digits and at most one point) is read as it stands.
        if (double v = 0; decimalSimples(valor, v))
            return QVariant(v);
        const double v = numeroLido(valor).toDouble(&ok);
        return QVariant(ok ? v : 0.0);
    }
    switch (Tipo) {
    case T::tcStr:
    case T::tcEsp:
        return QVariant(valor);
    case T::tcInt:
        return vazio ? QVariant(0) : inteiro(valor, false);
    case T::tcInt64:
        return vazio ? QVariant(0LL) : inteiro(valor, true);
    case T::tcBoolStr:
    case T::tcStrOrig:
    case T::tcNumStr:
    case T::tcDe1:
        throw EFscException(QStringLiteral("Tag <") + shared::TiraEspacos(tag.toString()).toUpper() +
                            QStringLiteral("> com conteúdo inválido. ") + valor);
    default:
        break;
    }
    if (vazio)
        return QVariant(0.0);
    switch (Tipo) {
    case T::tcDat:
        return compoe(valor, parteData(valor, 1, 4), parteData(valor, 6, 2), parteData(valor, 9, 2), 0, 0, 0,
                      true, false);
    case T::tcDatHor: {
        int a, m, d, h, mi, s;
        if (!valor.contains(QLatin1Char('/'))) {
            a = parteData(valor, 1, 4);
            m = parteData(valor, 6, 2);
            d = parteData(valor, 9, 2);
            h = parteData(valor, 12, 2);
            mi = parteData(valor, 15, 2);
            bool ok = false;
            s = valor.mid(17, 2).toInt(&ok);
            if (!ok)
                s = 0;
        } else {
            d = parteData(valor, 1, 2);
            m = parteData(valor, 4, 2);
            a = parteData(valor, 7, 4);
            const QChar c11 = valor.size() > 10 ? valor.at(10) : QChar();
            const int base = (c11 == QLatin1Char('T') || c11 == QLatin1Char(' ')) ? 12 : 11;
            h = parteData(valor, base, 2);
            mi = parteData(valor, base + 3, 2);
            s = parteData(valor, base + 6, 2);
        }
        return compoe(valor, a, m, d, h, mi, s, true, true);
    }
    case T::tcHor:
        return compoe(valor, 0, 0, 0, parteData(valor, 1, 2), parteData(valor, 4, 2), parteData(valor, 7, 2),
                      false, true);
    case T::tcHorCFe:
        return compoe(valor, 0, 0, 0, parteData(valor, 1, 2), parteData(valor, 3, 2), parteData(valor, 5, 2),
                      false, true);
    case T::tcDatCFe:
        return compoe(valor, parteData(valor, 1, 4), parteData(valor, 5, 2), parteData(valor, 7, 2), 0, 0, 0,
                      true, false);
    case T::tcDatHorCFe:
        return compoe(valor, parteData(valor, 1, 4), parteData(valor, 5, 2), parteData(valor, 7, 2),
                      parteData(valor, 9, 2), parteData(valor, 11, 2), parteData(valor, 13, 2), true, true);
    case T::tcDatVcto:
        return compoe(valor, parteData(valor, 7, 4), parteData(valor, 4, 2), parteData(valor, 1, 2), 0, 0, 0,
                      true, false);
    case T::tcDatBol:
        return compoe(valor, parteData(valor, 5, 4), parteData(valor, 3, 2), parteData(valor, 1, 2), 0, 0, 0,
                      true, false);
    default:
        return QVariant(valor);
    }
}

platform::Currency ConverteDecimalLido(T Tipo, const QString &bruto, QAnyStringView tag)
{
    const double lido = ConverteCampoLido(Tipo, bruto, tag).toDouble();
    if (lido == 0 && !std::isnan(lido))
        return platform::Currency(); // empty or not a number reads 0, as every decimal field does
    // Read from the text itself, so that 9999999999999.99 is not moved by the nearest double.
    QString texto = numeroLido(shared::TiraEspacos(bruto));
    texto.replace(QLatin1Char('.'), platform::DecimalSeparator);
    platform::Currency exato;
    if (platform::TryStrToCurr(texto, &exato, platform::RoundingMode::HalfEven))
        return exato;
    if (platform::Currency::tryFromDouble(lido, &exato))
        return exato;
    throw EConversaoErro(QStringLiteral("Tag <%1> com valor numérico fora da faixa aceita: %2")
                             .arg(shared::TiraEspacos(tag.toString()), shared::TiraEspacos(bruto).left(60)));
}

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
    m_mapasFeitos.clear();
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
        xmlNode *n = primeiroDoDocumento(internado);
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

xmlNode *TLeitor::primeiroDoDocumento(const xmlChar *internado)
{
    return catalogo().primeiro(internado);
}

const TCatalogoNomes &TLeitor::catalogo() const
{
    if (!m_catalogo.montado() && m_doc)
        m_catalogo.monta(xmlDocGetRootElement(m_doc.get()), false);
    return m_catalogo;
}

const TMapaCampos *TLeitor::mapaDe(const TNomesCampos &nomes) const
{
    const auto id = std::size_t(nomes.id());
    if (id >= m_mapasFeitos.size()) {
        m_mapasFeitos.resize(id + 1, false);
        m_mapas.resize(id + 1);
    }
    if (!m_mapasFeitos[id]) {
        m_mapasFeitos[id] = true;
        m_mapas[id] = TMapaCampos::monta(nomes, catalogo(), m_doc->dict);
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
    const std::size_t lugar = std::size_t(
        (std::uint64_t(reinterpret_cast<std::uintptr_t>(nome.constData())) * 0x9E3779B97F4A7C15ull) >> 56);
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
    if (const TMapaCampos *mapa = grupoNoDocumento() ? mapaDe(nomes) : nullptr) {
        if (mapa->vazio())
            return;
        if (m_grupo == xmlDocGetRootElement(m_doc.get())) {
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
    const TMapaCampos *mapa = mapaDe(nomes);
    return mapa && mapa->vazio();
}

TNomesCampos::TNomesCampos(std::initializer_list<const char *> nomes) : m_id(novoId())
{
    for (const char *nome : nomes)
        acrescenta(nome);
}

int TNomesCampos::novoId()
{
    static std::atomic<int> proximo{0};
    return proximo++;
}

void TNomesCampos::acrescenta(const char *nome)
{
    auto chave = std::make_unique<std::string>(nome);
    for (char &c : *chave) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    const bool novo = m_posicao.emplace(std::string_view(*chave), int(m_nomes.size())).second;
    if (!novo)
        throw std::logic_error(std::string("field name repeated in a table: ") + nome);
    m_nomes.push_back(nome);
    m_tamanhos.push_back(std::strlen(nome));
    m_chaves.push_back(TCatalogoNomes::chaveMinuscula(nome, m_tamanhos.back()));
    m_simples.push_back(TCatalogoNomes::simples(nome, m_tamanhos.back()));
    if (!chave->empty()) {
        const auto inicial = static_cast<unsigned char>((*chave)[0]);
        m_iniciais[inicial] = true;
        if (inicial >= 'a' && inicial <= 'z')
            m_iniciais[inicial - 'a' + 'A'] = true;
    }
    if (!chave->empty())
        m_porInicial[static_cast<unsigned char>((*chave)[0])].emplace_back(std::string_view(*chave),
                                                                           int(m_nomes.size()) - 1);
    m_minusculos.push_back(std::move(chave));
}

int TNomesCampos::posicao(const xmlChar *nome) const
{
    if (!nome || !*nome)
        return -1;
    const auto minusculo = [](xmlChar c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
    for (const auto &[chave, lugar] : m_porInicial[static_cast<unsigned char>(minusculo(nome[0]))]) {
        std::size_t i = 1;
        // the keys hold no zero byte, so the name's end stops the comparison
        while (i < chave.size() && minusculo(nome[i]) == chave[i])
            ++i;
        if (i == chave.size() && nome[i] == 0)
            return lugar;
    }
    return -1;
}

QString TCampoLido::bruto() const
{
    return m_no ? conteudoCampo(m_no) : QString();
}

QString TCampoLido::texto() const
{
    if (!m_no)
        return QString();
    std::string_view unico;
    if (textoUnico(m_no, &unico) && !unico.empty()) {
        // ASCII (most fields) is the same text read as Latin-1, which converts faster.
        const bool ascii = std::all_of(unico.cbegin(), unico.cend(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return ascii ? QString::fromLatin1(unico.data(), qsizetype(unico.size()))
                     : QString::fromUtf8(unico.data(), qsizetype(unico.size()));
    }
    return shared::TiraEspacos(conteudoCampo(m_no));
}

bool TCampoLido::textoAscii(std::string_view *texto) const
{
    std::string_view unico;
    if (!m_no || !textoUnico(m_no, &unico) || unico.empty() ||
        !std::all_of(unico.cbegin(), unico.cend(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    *texto = unico;
    return true;
}

int TCampoLido::inteiro() const
{
    if (!m_no)
        return 0;
    // Up to nine digits cannot overflow and read as toInt reads them.
    std::string_view unico;
    if (textoUnico(m_no, &unico) && unico.size() <= 9 &&
        std::all_of(unico.cbegin(), unico.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
        int v = 0;
        for (char c : unico)
            v = v * 10 + (c - '0');
        return v;
    }
    return ConverteCampoLido(T::tcInt, conteudoCampo(m_no), QLatin1StringView(m_nome)).toInt();
}

platform::Currency TCampoLido::decimal(T tipo) const
{
    if (!m_no)
        return platform::Currency();
    platform::Currency rapido;
    if (decimalEscrito(m_no, &rapido))
        return rapido;
    return ConverteDecimalLido(tipo, conteudoCampo(m_no), QLatin1StringView(m_nome));
}

double TCampoLido::real(T tipo) const
{
    std::string_view unico;
    if (double v = 0; m_no && tipoDecimal(tipo) && textoUnico(m_no, &unico) &&
                      decimalSimples(unico.data(), qsizetype(unico.size()), v))
        return v;
    return m_no ? ConverteCampoLido(tipo, conteudoCampo(m_no), QLatin1StringView(m_nome)).toDouble() : 0.0;
}

TDateTime TCampoLido::data(T tipo) const
{
    return TDateTime(m_no ? ConverteCampoLido(tipo, conteudoCampo(m_no), QLatin1StringView(m_nome)).toDouble()
                          : 0.0);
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
