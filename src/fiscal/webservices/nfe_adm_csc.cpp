/*
 * Builds the request that queries, creates or revokes an NFC-e security code and reads the answer
 * back into fields. The service copies its own public fields into a request object, whose XML
 * becomes DadosMsg. After the call the result is unwrapped into RetWS and parsed by a fresh answer
 * object, which the log text and the accessor then read. That object must exist before either is
 * used, so the constructor runs Clear, which creates it.
 */
#include "fiscal/webservices/nfe_adm_csc.h"

#include <QDateTime>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/webservices/fsc_nfe.h"

namespace tavil::fiscal {

namespace {

QString filho(const xmlNode *pai, const char *nome)
{
    return textoNo(filhoPorNome(pai, nome)).trimmed();
}

// Escaping the value keeps a character such as & or < in a code from breaking the XML; the name is
// written as it stands, so it must already be a valid element name.
QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

} // namespace

QString TAdmCSCNFCe::GerarXML() const
{
    QString xml = QStringLiteral("<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") +
                  Versao + QStringLiteral("\">") +
                  elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb)) +
                  elemento(QStringLiteral("indOp"), IndOperacaoToStr(indOP)) +
                  elemento(QStringLiteral("raizCNPJ"), raizCNPJ);
    // Only a revocation has to name an existing code. The identifier is padded to six digits, so 7
    // goes out as 000007.
    if (indOP == TfscIndOperacao::ioRevogaCSC)
        xml += QStringLiteral("<dadosCsc>") +
               elemento(QStringLiteral("idCsc"), QString::number(idCsc).rightJustified(6, QLatin1Char('0'))) +
               elemento(QStringLiteral("codigoCsc"), codigoCsc) + QStringLiteral("</dadosCsc>");
    return xml + QStringLiteral("</admCscNFCe>");
}

QString TAdmCSCNFCe::ObterNomeArquivo()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral("-ped-csc.xml");
}

bool TRetAdmCSCNFCe::LerXml()
{
    // Blank text never reaches the parser. Without a root element the method returns false before
    // it touches a field.
    const XmlDocPtr doc = XmlRetorno.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(XmlRetorno);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    bool ok = false;
    versao = atributo(raiz, "versao");
    const QString amb = filho(raiz, "tpAmb");
    if (!amb.isEmpty())
        tpAmb = StrToTipoAmbiente(ok, amb);
    const QString op = filho(raiz, "indOp");
    if (!op.isEmpty())
        indOP = StrToIndOperacao(ok, op);
    cStat = filho(raiz, "cStat").toInt();
    xMotivo = filho(raiz, "xMotivo");
    // Emptied first, so that a second reading does not add to the codes of the first.
    dadosCsc.clear();
    for (xmlNode *n = raiz->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && nomeLocal(n) == QLatin1String("dadosCsc"))
            dadosCsc.push_back({filho(n, "idCsc").toInt(), filho(n, "codigoCsc")});
    }
    return true;
}

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TFscNFe &owner) : TNFeWebService(owner)
{
    TAdministrarCSCNFCe::Clear();
}

void TAdministrarCSCNFCe::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stAdmCSCNFCe;
    Layout = TLayOut::LayAdministrarCSCNFCe;
    ArqEnv = QStringLiteral("ped-csc");
    ArqResp = QStringLiteral("csc");
    m_retorno = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::PrepararServico()
{
    TNFeWebService::PrepararServico();
    HeaderElement = QStringLiteral("nfeCabecMsg");
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    // SoapAction is built from Servico, so the order of these two lines matters.
    Servico = RaizWsdl() + QStringLiteral("CscNFCe");
    SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    TAdmCSCNFCe pedido;
    pedido.tpAmb = m_conf.Dados.WebServices.Ambiente;
    pedido.raizCNPJ = RaizCNPJ;
    pedido.indOP = indOP;
    pedido.idCsc = idCsc;
    pedido.codigoCsc = codigoCsc;
    pedido.Versao = VersaoServico;
    DadosMsg = pedido.GerarXML();
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("admCscNFCeResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    // A new object for each answer keeps values of the previous one from showing through. If the
    // text cannot be read, cStat stays 0 and falls outside the 150 to 153 accepted below.
    m_retorno = std::make_unique<TRetAdmCSCNFCe>();
    m_retorno->XmlRetorno = RetWS;
    m_retorno->LerXml();
    Msg = m_retorno->xMotivo;
    return m_retorno->cStat >= 150 && m_retorno->cStat <= 153;
}

QString TAdministrarCSCNFCe::MontarMsgLog()
{
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\n")
        .arg(m_retorno->versao, TipoAmbienteToStr(m_retorno->tpAmb), QString::number(m_retorno->cStat),
             m_retorno->xMotivo);
}

QString TAdministrarCSCNFCe::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace tavil::fiscal
