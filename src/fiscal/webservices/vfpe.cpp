/*
 * Builds the VFP-e request XML, sends it through the fiscal integrator and reads the answers back
 * into plain structs. An exchange runs through troca: it numbers a copy of the request, has
 * AsXMLString write it by way of GerarXml and TGeradorVFPe, logs a masked form, sends it and hands
 * the integrator's answer text to SetAsXMLString. Answers are read by element name with
 * LeitorVFPe, and the same text also goes to IntegradorResposta when it is integrator XML. A
 * TGeradorVFPe must be driven in the order Inicia, Parametro, Finaliza, since these calls append
 * to one string.
 */
#include "fiscal/webservices/vfpe.h"

#include <QRegularExpression>

#include <libxml/tree.h>

#include "fiscal/dfe/gerador.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal {

namespace {

// QString::number ignores the user's locale, so the separator is a point and there is no digit
// grouping: 10.5 gives "10.50" and 1234 gives "1234.00".
QString duasCasas(double v)
{
    return QString::number(v, 'f', 2);
}

// An amount with its cents and no trailing zeros, "," as the separator, never in exponent form
// (100000 is "100000", 10.5 is "10,5", 10 is "10").
QString decimalCurto(double v)
{
    // Starting from two fixed decimals guarantees a point, which stops the zero-stripping loop
    // before it reaches the integer part: "100000.00" becomes "100000." and then "100000", and 0
    // ends as "0".
    QString t = duasCasas(v);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A text as the tag writer puts it in a field: accents and surplus blanks removed, escaped.
QString textoCampo(const QString &valor)
{
    // The options are those of a default-constructed TGeradorOpcoes, not of a configuration, so
    // the fields of all VFP-e requests are converted alike.
    const TGeradorOpcoes opcoes;
    return ConverteTextoXML(valor, {opcoes.RetirarAcentos, opcoes.RetirarEspacos, opcoes.QuebraLinha, true});
}

QString booleano(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// Fields of an answer by element name (first occurrence, any depth, without regard to case).
class LeitorVFPe
{
public:
    // The text is parsed once and the tree is kept for the reader's life. When no document
    // results, m_doc is null and the lookups give an empty text or zero instead of failing.
    explicit LeitorVFPe(const QString &xml) : m_doc(platform::LeXmlDeFora(xml.toUtf8())) {}
    QString texto(const char *nome) const
    {
        // An absent element and an empty one both give an empty text, so callers cannot tell them
        // apart.
        const xmlNode *n = m_doc ? procura(xmlDocGetRootElement(m_doc.get()), nome) : nullptr;
        if (!n)
            return {};
        // libxml2 returns a newly allocated copy of the text, including that of nested elements.
        // It belongs to this method and must be released with xmlFree after the QString has taken
        // its own copy.
        xmlChar *t = xmlNodeGetContent(n);
        const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
        xmlFree(t);
        return r;
    }
    // A missing element or a text that is not a whole number gives 0, the same value as a real
    // zero.
    int inteiro(const char *nome) const { return texto(nome).toInt(); }
    double numero(const char *nome) const
    {
        QString t = texto(nome);
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t.toDouble();
    }

private:
    // Walks the tree depth first in document order: a node is tested, then its children, then its
    // next sibling. With the same name at two places, the one whose start tag comes first wins,
    // even if it is nested deeper. A null node ends the recursion with null.
    static const xmlNode *procura(const xmlNode *n, const char *nome)
    {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE &&
                QString::fromUtf8(reinterpret_cast<const char *>(n->name))
                        .compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return n;
            if (const xmlNode *a = procura(n->children, nome))
                return a;
        }
        return nullptr;
    }
    platform::XmlDocPtr m_doc;
};

// Pedido needs an Identificador and AsXMLString, Resposta a default constructor and
// SetAsXMLString. The request is taken by value, so the session number set here does not reach the
// caller's object.
template <typename Pedido, typename Resposta>
Resposta troca(TFscIntegrador &integrador, Pedido pedido, const QString &metodo)
{
    Resposta resposta;
    // The number must be set before the XML is written, because it goes both into the
    // Identificador element and to EnviaComando, and the two have to agree.
    pedido.Identificador = integrador.GerarNumeroSessao();
    const QString xml = pedido.AsXMLString();
    // Logging comes before sending, so the request is in the log even if the sending raises. Only
    // the log gets the masked text; xml itself is sent unchanged.
    integrador.DoLog(metodo + QStringLiteral("( ") + MascaraDadosCartao(xml) + QStringLiteral(" )"));
    integrador.ComandoIntegrador().EnviaComando(pedido.Identificador, metodo, xml, 0);
    resposta.SetAsXMLString(integrador.ComandoIntegrador().Resposta);
    return resposta;
}

} // namespace

// ---- writer

void TGeradorVFPe::confere(const QString &campo, const QString &valor)
{
    // Notes a problem without changing the value or stopping the writing. The length is that of
    // the raw value, before conversion and escaping: 99 characters pass, 100 are noted.
    if (valor.isEmpty())
        m_alertas << campo + QStringLiteral(": Nenhum valor informado");
    else if (valor.size() > 99)
        m_alertas << campo + QStringLiteral(": Tamanho maior que o máximo permitido");
}

// Clears the text and the alerts, so one writer can serve several requests. It closes the
// constructor's own Parametros and leaves a second one open, which is where the later Parametro
// calls write.
void TGeradorVFPe::Inicia(int identificador, const QString &metodo, const QString &chaveAcessoValidador)
{
    m_xml.clear();
    m_alertas.clear();
    m_xml = QStringLiteral("<Integrador><Identificador><Valor>") + QString::number(identificador) +
            QStringLiteral("</Valor></Identificador><Componente Nome=\"VFP-e\"><Metodo Nome=\"") + metodo +
            QStringLiteral("\"><Construtor><Parametros>");
    const QString nome = QStringLiteral("chaveAcessoValidador");
    confere(nome, nome);
    confere(nome, chaveAcessoValidador);
    // The key goes into the constructor's block, apart from the method's parameters, so the
    // GerarXml methods hand it to Inicia and do not repeat it through Parametro.
    m_xml += QStringLiteral("<Parametro><Nome>") + nome + QStringLiteral("</Nome><Valor>") +
             textoCampo(chaveAcessoValidador) +
             QStringLiteral("</Valor></Parametro></Parametros></Construtor><Parametros>");
}

void TGeradorVFPe::Parametro(const QString &nome, const QString &valor)
{
    confere(nome, nome);
    confere(nome, valor);
    m_xml += QStringLiteral("<Parametro><Nome>") + textoCampo(nome) + QStringLiteral("</Nome><Valor>") +
             textoCampo(valor) + QStringLiteral("</Valor></Parametro>");
}

QString TGeradorVFPe::Finaliza()
{
    // The closing tags are appended to the member itself, so this is called once per Inicia; a
    // second call would append them again.
    m_xml += QStringLiteral("</Parametros></Metodo></Componente></Integrador>");
    return m_xml;
}

// ---- requests

void TEnviarPagamento::Clear()
{
    // HabilitarMultiplosPagamentos, HabilitarControleAntiFraude, CodigoMoeda, EmitirCupomNFCE and
    // OrigemPagamento are not touched, so they also keep their values through SetAsXMLString,
    // which starts with this call.
    Identificador = 0;
    ChaveAcessoValidador.clear();
    ChaveRequisicao.clear();
    Estabelecimento.clear();
    SerialPOS.clear();
    CNPJ.clear();
    IcmsBase = 0;
    ValorTotalVenda = 0;
}

// xml receives the complete request even when the result is false; false means that at least one
// name or value was empty or too long.
bool TEnviarPagamento::GerarXml(QString &xml) const
{
    TGeradorVFPe g;
    g.Inicia(Identificador, QStringLiteral("EnviarPagamento"), ChaveAcessoValidador);
    g.Parametro(QStringLiteral("ChaveRequisicao"), ChaveRequisicao);
    g.Parametro(QStringLiteral("Estabelecimento"), Estabelecimento);
    g.Parametro(QStringLiteral("SerialPos"), SerialPOS);
    g.Parametro(QStringLiteral("Cnpj"), CNPJ);
    // IcmsBase has two decimals and a point whatever the key. The total depends on it: 10.5 goes
    // out as "10,5" with the default key and as "10.50" with another.
    g.Parametro(QStringLiteral("IcmsBase"), duasCasas(IcmsBase));
    // The validator's default key takes the amount in its shortest decimal form with a decimal comma.
    g.Parametro(QStringLiteral("ValorTotalVenda"), ChaveAcessoValidador == kChaveAcessoValidadorPadrao
                                                       ? decimalCurto(ValorTotalVenda)
                                                       : duasCasas(ValorTotalVenda));
    g.Parametro(QStringLiteral("HabilitarMultiplosPagamentos"), booleano(HabilitarMultiplosPagamentos));
    g.Parametro(QStringLiteral("HabilitarControleAntiFraude"), booleano(HabilitarControleAntiFraude));
    g.Parametro(QStringLiteral("CodigoMoeda"), CodigoMoeda);
    g.Parametro(QStringLiteral("EmitirCupomNFCE"), booleano(EmitirCupomNFCE));
    g.Parametro(QStringLiteral("OrigemPagamento"), OrigemPagamento);
    xml = g.Finaliza();
    return g.SemAlertas();
}

// Drops the result of GerarXml, as the other requests' AsXMLString do; a caller that wants to know
// about empty or overlong fields calls GerarXml itself.
QString TEnviarPagamento::AsXMLString() const
{
    QString xml;
    GerarXml(xml);
    return xml;
}

void TEnviarPagamento::SetAsXMLString(const QString &xml)
{
    Clear();
    const LeitorVFPe l(xml);
    // The lookups ignore case, so these names also match the spellings GerarXml uses for its
    // parameters. Here, though, they must be elements of their own, not Nome/Valor pairs.
    Identificador = l.inteiro("identificador");
    ChaveAcessoValidador = l.texto("chaveAcessoValidador");
    ChaveRequisicao = l.texto("chaveRequisicao");
    Estabelecimento = l.texto("Estabelecimento");
    CNPJ = l.texto("CNPJ");
    SerialPOS = l.texto("SerialPOS");
    IcmsBase = l.numero("IcmsBase");
    ValorTotalVenda = l.numero("ValorTotalVenda");
}

bool TStatusPagamento::GerarXml(QString &xml) const
{
    TGeradorVFPe g;
    g.Inicia(Identificador, QStringLiteral("EnviarStatusPagamento"), ChaveAcessoValidador);
    g.Parametro(QStringLiteral("CodigoAutorizacao"), CodigoAutorizacao);
    g.Parametro(QStringLiteral("Bin"), Bin);
    g.Parametro(QStringLiteral("DonoCartao"), DonoCartao);
    g.Parametro(QStringLiteral("DataExpiracao"), DataExpiracao);
    g.Parametro(QStringLiteral("InstituicaoFinanceira"), InstituicaoFinanceira);
    // Numbers are never empty once converted, so a Parcelas of 0 is written as "0" without an
    // alert, while an empty text field such as Tipo raises one.
    g.Parametro(QStringLiteral("Parcelas"), QString::number(Parcelas));
    g.Parametro(QStringLiteral("CodigoPagamento"), CodigoPagamento);
    g.Parametro(QStringLiteral("ValorPagamento"), duasCasas(ValorPagamento));
    g.Parametro(QStringLiteral("idFila"), QString::number(IDFila));
    g.Parametro(QStringLiteral("Tipo"), Tipo);
    g.Parametro(QStringLiteral("UltimosQuatroDigitos"), QString::number(UltimosQuatroDigitos));
    xml = g.Finaliza();
    return g.SemAlertas();
}

QString TStatusPagamento::AsXMLString() const
{
    QString xml;
    GerarXml(xml);
    return xml;
}

bool TVerificarStatusValidador::GerarXml(QString &xml) const
{
    TGeradorVFPe g;
    g.Inicia(Identificador, QStringLiteral("VerificarStatusValidador"), ChaveAcessoValidador);
    g.Parametro(QStringLiteral("idFila"), QString::number(IDFila));
    g.Parametro(QStringLiteral("cnpj"), CNPJ);
    xml = g.Finaliza();
    return g.SemAlertas();
}

QString TVerificarStatusValidador::AsXMLString() const
{
    QString xml;
    GerarXml(xml);
    return xml;
}

bool TRespostaFiscal::GerarXml(QString &xml) const
{
    TGeradorVFPe g;
    g.Inicia(Identificador, QStringLiteral("RespostaFiscal"), ChaveAcessoValidador);
    g.Parametro(QStringLiteral("idFila"), QString::number(IDFila));
    g.Parametro(QStringLiteral("ChaveAcesso"), ChaveAcesso);
    g.Parametro(QStringLiteral("Nsu"), Nsu);
    g.Parametro(QStringLiteral("NumerodeAprovacao"), NumerodeAprovacao);
    g.Parametro(QStringLiteral("Bandeira"), Bandeira);
    g.Parametro(QStringLiteral("Adquirente"), Adquirente);
    g.Parametro(QStringLiteral("CNPJ"), CNPJ);
    g.Parametro(QStringLiteral("ImpressaoFiscal"), ImpressaoFiscal);
    g.Parametro(QStringLiteral("NumeroDocumento"), NumeroDocumento);
    xml = g.Finaliza();
    return g.SemAlertas();
}

QString TRespostaFiscal::AsXMLString() const
{
    QString xml;
    GerarXml(xml);
    return xml;
}

// ---- answers

void TRespostaPagamento::SetAsXMLString(const QString &xml)
{
    *this = TRespostaPagamento();
    // The raw answer is kept in XML, so it is still at hand when the fields below find no element
    // and stay at 0 or empty.
    XML = xml;
    const LeitorVFPe l(xml);
    IDPagamento = l.inteiro("IDPagamento");
    Mensagem = l.texto("Mensagem");
    StatusPagamento = l.texto("StatusPagamento");
    Retorno = l.texto("retorno");
    IntegradorResposta.LerResposta(xml);
}

namespace {

// Tells a bare value from an XML answer by the absence of both words, in upper or lower case. An
// empty answer counts as plain text too.
bool ehTextoSimples(const QString &xml)
{
    return !xml.contains(QLatin1String("retorno"), Qt::CaseInsensitive) &&
           !xml.contains(QLatin1String("Integrador"), Qt::CaseInsensitive);
}

} // namespace

void TRespostaStatusPagamento::SetAsXMLString(const QString &xml)
{
    *this = TRespostaStatusPagamento();
    XML = xml;
    // A bare answer is itself the result and is taken whole, without trimming. IntegradorResposta
    // then stays at its defaults, since there is no integrator envelope to read.
    if (ehTextoSimples(xml)) {
        Retorno = xml;
        return;
    }
    Retorno = LeitorVFPe(xml).texto("retorno");
    IntegradorResposta.LerResposta(xml);
}

void TRetornoRespostaFiscal::SetAsXMLString(const QString &xml)
{
    *this = TRetornoRespostaFiscal();
    XML = xml;
    // Same split as in TRespostaStatusPagamento: the identifier is either the whole answer or the
    // content of its "retorno" element.
    if (ehTextoSimples(xml)) {
        IdRespostaFiscal = xml;
        return;
    }
    IdRespostaFiscal = LeitorVFPe(xml).texto("retorno");
    IntegradorResposta.LerResposta(xml);
}

void TRespostaVerificarStatusValidador::SetAsXMLString(const QString &xml)
{
    *this = TRespostaVerificarStatusValidador();
    XML = xml;
    const LeitorVFPe l(xml);
    CodigoAutorizacao = l.texto("CodigoAutorizacao");
    Bin = l.texto("Bin");
    DonoCartao = l.texto("DonoCartao");
    DataExpiracao = l.texto("DataExpiracao");
    InstituicaoFinanceira = l.texto("InstituicaoFinanceira");
    Parcelas = l.inteiro("Parcelas");
    UltimosQuatroDigitos = l.inteiro("UltimosQuatroDigitos");
    CodigoPagamento = l.texto("CodigoPagamento");
    ValorPagamento = l.numero("ValorPagamento");
    IDFila = l.inteiro("idFila");
    Tipo = l.texto("Tipo");
    Retorno = l.texto("retorno");
    IntegradorResposta.LerResposta(xml);
}

// Covers the two shapes in which these fields appear: an element named after the field, and the
// Nome/Valor pair that TGeradorVFPe writes. For instance,
// "<Nome>DonoCartao</Nome><Valor>ANA</Valor>" keeps its tags and has "***" for the value.
QString MascaraDadosCartao(const QString &texto)
{
    // The back-reference makes the closing tag match the opening one, and [^<]* keeps the match
    // inside a single element.
    static const QRegularExpression elemento(QStringLiteral("(<(DonoCartao|DataExpiracao)>)[^<]*(</\\2>)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression parametro(
        QStringLiteral("(<Nome>(DonoCartao|DataExpiracao)</Nome>\\s*<Valor>)[^<]*(</Valor>)"),
        QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    r.replace(parametro, QStringLiteral("\\1***\\3"));
    r.replace(elemento, QStringLiteral("\\1***\\3"));
    return r;
}

// The method name here goes to the log and to EnviaComando, while GerarXml writes its own copy
// into the XML; the two literals must stay equal, in the other three exchanges as well.
TRespostaPagamento EnviarPagamento(TFscIntegrador &integrador, TEnviarPagamento pagamento)
{
    return troca<TEnviarPagamento, TRespostaPagamento>(integrador, std::move(pagamento),
                                                       QStringLiteral("EnviarPagamento"));
}

TRespostaStatusPagamento EnviarStatusPagamento(TFscIntegrador &integrador, TStatusPagamento status)
{
    return troca<TStatusPagamento, TRespostaStatusPagamento>(integrador, std::move(status),
                                                             QStringLiteral("EnviarStatusPagamento"));
}

TRespostaVerificarStatusValidador VerificarStatusValidador(TFscIntegrador &integrador,
                                                           TVerificarStatusValidador pedido)
{
    return troca<TVerificarStatusValidador, TRespostaVerificarStatusValidador>(
        integrador, std::move(pedido), QStringLiteral("VerificarStatusValidador"));
}

// In this exchange TRespostaFiscal is what is sent, despite its name, and TRetornoRespostaFiscal
// is what comes back.
TRetornoRespostaFiscal RespostaFiscal(TFscIntegrador &integrador, TRespostaFiscal resposta)
{
    return troca<TRespostaFiscal, TRetornoRespostaFiscal>(integrador, std::move(resposta),
                                                          QStringLiteral("RespostaFiscal"));
}

} // namespace tavil::fiscal
