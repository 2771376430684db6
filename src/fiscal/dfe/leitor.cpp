#include "fiscal/dfe/leitor.h"

#include <cmath>
#include <stdexcept>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>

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

bool mesmoNome(const xmlNode *n, const QString &nome, Qt::CaseSensitivity cs)
{
    return nomeLocal(n).compare(nome, cs) == 0 || nomeQualificado(n).compare(nome, cs) == 0;
}

bool atende(xmlNode *n, const Seletor &s)
{
    if (!mesmoNome(n, s.nome, Qt::CaseSensitive))
        return false;
    for (const Condicao &c : s.condicoes) {
        bool existe = false;
        const QString v = atributo(n, c.nome.constData(), &existe);
        if (!existe || (c.temValor && v != c.valor))
            return false;
    }
    return true;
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
    const QString d = shared::ApenasNumeros(valor);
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

} // namespace

QVariant ConverteCampoLido(T Tipo, const QString &bruto, const QString &tag)
{
    const QString valor = shared::TiraEspacos(bruto);
    const bool vazio = valor.isEmpty();
    switch (Tipo) {
    case T::tcStr:
    case T::tcEsp:
        return QVariant(valor);
    case T::tcInt:
        return vazio ? QVariant(0) : inteiro(valor, false);
    case T::tcInt64:
        return vazio ? QVariant(0LL) : inteiro(valor, true);
    case T::tcDe2:
    case T::tcDe3:
    case T::tcDe4:
    case T::tcDe5:
    case T::tcDe6:
    case T::tcDe7:
    case T::tcDe8:
    case T::tcDe10: {
        if (vazio)
            return QVariant(0.0);
        bool ok = false;
        const double v = numeroLido(valor).toDouble(&ok);
        return QVariant(ok ? v : 0.0);
    }
    case T::tcBoolStr:
    case T::tcStrOrig:
    case T::tcNumStr:
    case T::tcDe1:
        throw EFscException(QStringLiteral("Tag <") + shared::TiraEspacos(tag).toUpper() +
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

platform::Currency ConverteDecimalLido(T Tipo, const QString &bruto, const QString &tag)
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
                             .arg(shared::TiraEspacos(tag), shared::TiraEspacos(bruto).left(60)));
}

TLeitor::TLeitor() = default;

void TLeitor::setArquivo(const QString &texto)
{
    m_arquivo = texto;
    m_lido = false;
    m_doc.reset();
    m_docsGrupo.clear();
    m_nivel.fill(nullptr);
    m_grupo = nullptr;
    m_erro.clear();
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
    const Seletor s = seletor(TagInicio);
    int contagem = 0;
    for (xmlNode *n = base; n; n = proximoElemento(n, base)) {
        if (atende(n, s) && ++contagem == item) {
            m_nivel[std::size_t(nivel)] = n;
            m_grupo = n;
            return TLeitorGrupo(n);
        }
    }
    return {};
}

QVariant TLeitor::rCampo(T Tipo, const QString &TAG, const QString &TAGparada)
{
    const QString tag = shared::TiraEspacos(TAG);
    const QString parada = shared::TiraEspacos(TAGparada);
    xmlNode *achado = nullptr;
    for (xmlNode *n = m_grupo; n; n = proximoElemento(n, m_grupo)) {
        if (mesmoNome(n, tag, Qt::CaseInsensitive)) {
            achado = n;
            break;
        }
        if (!parada.isEmpty() && mesmoNome(n, parada, Qt::CaseInsensitive))
            break;
    }
    QString valor;
    if (achado) {
        bool temFilhos = false;
        for (xmlNode *c = achado->children; c && !temFilhos; c = c->next)
            temFilhos = c->type == XML_ELEMENT_NODE;
        valor = temFilhos ? xmlInterno(achado) : textoNo(achado);
    }
    return ConverteCampoLido(Tipo, valor, tag);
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
    const QString tag = seletor(Tag).nome;
    if (!tag.isEmpty()) {
        if (xmlNode *t =
                primeiroElemento(m_grupo, [&](xmlNode *n) { return mesmoNome(n, tag, Qt::CaseSensitive); }))
            inicio = t;
    }
    for (xmlNode *n = inicio; n; n = proximoElemento(n, m_grupo)) {
        if (!elemento.isEmpty() && !mesmoNome(n, elemento, Qt::CaseSensitive))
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
