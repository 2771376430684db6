/*
 * Asks a state's taxpayer registry about one IE, CNPJ or CPF and reads back the registrations it
 * returns. The service class supplies the address, SOAP action and envelope, while the shared data
 * class holds the query, has TConsCad write the request and has TRetConsCad parse the answer.
 * Preparation fills an empty UF from the configuration before the message is built, because the
 * envelope depends on that state. The answer's header fields are then copied out, and its status
 * code decides the result.
 */
#include "fiscal/webservices/nfe_consulta_cadastro.h"

#include <QDateTime>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString filho(const xmlNode *pai, const char *nome)
{
    return textoNo(filhoPorNome(pai, nome)).trimmed();
}

int inteiro(const xmlNode *pai, const char *nome)
{
    // Punctuation is dropped before the conversion, so 01310-100 becomes 1310100, without its
    // leading zero. Text with no digits, or a number too large for int, gives 0.
    return shared::ApenasNumeros(filho(pai, nome)).toInt();
}

QString completa(const QString &valor, int tamanho)
{
    // An empty value stays empty, so a missing CNPJ does not turn into fourteen zeros. A short one
    // is filled on the left: the 13 digits 1234567000195 become 01234567000195. Longer values are
    // not cut.
    return valor.isEmpty() || valor.size() >= tamanho ? valor
                                                      : valor.rightJustified(tamanho, QLatin1Char('0'));
}

platform::TDateTime data(const xmlNode *pai, const char *nome)
{
    // Only the first ten characters count, so 2020-03-15T10:00:00 gives 2020-03-15. Text that is
    // no valid date gives a default-constructed TDateTime.
    const QDate d = QDate::fromString(filho(pai, nome).left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? platform::TDateTime::fromDate(d) : platform::TDateTime();
}

QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

} // namespace

// Returns false when no XML root can be read, leaving the parsed fields as they were. A root
// without infCons still counts as read, but then only versao changes.
bool TRetConsCad::LerXML()
{
    const XmlDocPtr doc = XmlRetorno.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(XmlRetorno);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    versao = atributo(raiz, "versao");
    xmlNode *inf = filhoPorNome(raiz, "infCons");
    if (!inf)
        return true;
    CNPJ = completa(filho(inf, "CNPJ"), 14);
    CPF = completa(filho(inf, "CPF"), 11);
    verAplic = filho(inf, "verAplic");
    cStat = inteiro(inf, "cStat");
    xMotivo = filho(inf, "xMotivo");
    UF = filho(inf, "UF");
    IE = filho(inf, "IE");
    dhCons = LeDataHoraRetorno(filho(inf, "dhCons"));
    cUF = inteiro(inf, "cUF");
    // LeRetornoCadastro can fill the same object again, so the registrations of an earlier answer
    // are dropped first.
    InfCad.clear();
    for (xmlNode *n = inf->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || nomeLocal(n) != QLatin1String("infCad"))
            continue;
        TInfCadCollectionItem c;
        c.CNPJ = completa(filho(n, "CNPJ"), 14);
        c.CPF = completa(filho(n, "CPF"), 11);
        c.IE = filho(n, "IE");
        c.UF = filho(n, "UF");
        c.cSit = inteiro(n, "cSit");
        c.indCredNFe = inteiro(n, "indCredNFe");
        c.indCredCTe = inteiro(n, "indCredCTe");
        c.xNome = filho(n, "xNome");
        c.xFant = filho(n, "xFant");
        c.xRegApur = filho(n, "xRegApur");
        c.CNAE = inteiro(n, "CNAE");
        c.dIniAtiv = data(n, "dIniAtiv");
        c.dUltSit = data(n, "dUltSit");
        c.dBaixa = data(n, "dBaixa");
        c.IEUnica = filho(n, "IEUnica");
        c.IEAtual = filho(n, "IEAtual");
        if (xmlNode *e = filhoPorNome(n, "ender")) {
            c.xLgr = filho(e, "xLgr");
            c.nro = filho(e, "nro");
            c.xCpl = filho(e, "xCpl");
            c.xBairro = filho(e, "xBairro");
            c.cMun = inteiro(e, "cMun");
            c.xMun = filho(e, "xMun");
            c.CEP = inteiro(e, "CEP");
        }
        InfCad.push_back(c);
    }
    return true;
}

QString TConsCad::GerarXML() const
{
    // One identifier goes out, IE before CNPJ before CPF. With all three empty, an empty CPF
    // element is written.
    const QString id = !IE.isEmpty()     ? elemento(QStringLiteral("IE"), IE)
                       : !CNPJ.isEmpty() ? elemento(QStringLiteral("CNPJ"), CNPJ)
                                         : elemento(QStringLiteral("CPF"), CPF);
    return QStringLiteral("<ConsCad xmlns=\"") + kNameSpaceNFe + QStringLiteral("\" versao=\"") + Versao +
           QStringLiteral("\"><infCons><xServ>CONS-CAD</xServ>") + elemento(QStringLiteral("UF"), UF) + id +
           QStringLiteral("</infCons></ConsCad>");
}

TNFeConsultaCadastro::TNFeConsultaCadastro(TFscNFe &owner) : TNFeWebService(owner)
{
    TNFeConsultaCadastro::Clear();
}

void TNFeConsultaCadastro::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeCadastro;
    Layout = TLayOut::LayNfeCadastro;
    ArqEnv = QStringLiteral("ped-cad");
    ArqResp = QStringLiteral("cad");
    // Resets the answer only; the UF and identifier of the query stay for the next call.
    LimpaDadosCadastro(m_conf.UFCodigo());
}

void TDadosConsultaCadastro::LimpaDadosCadastro(int ufCodigo)
{
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    DhCons = {};
    cUF = ufCodigo;
    // The old object is destroyed here, so a reference taken earlier from RetConsCad() must not be
    // used afterwards.
    m_retorno = std::make_unique<TRetConsCad>();
}

void TDadosConsultaCadastro::setIE(const QString &valor)
{
    // The value is stored before the others are cleared, which matters when the argument refers to
    // one of them, as in setIE(CNPJ()). An empty value clears just this field and leaves a stored
    // CNPJ or CPF in place; setCNPJ and setCPF work the same way.
    m_ie = valor;
    if (!valor.isEmpty()) {
        m_cnpj.clear();
        m_cpf.clear();
    }
}

void TDadosConsultaCadastro::setCNPJ(const QString &valor)
{
    m_cnpj = valor;
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cpf.clear();
    }
}

void TDadosConsultaCadastro::setCPF(const QString &valor)
{
    m_cpf = valor;
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cnpj.clear();
    }
}

QString TDadosConsultaCadastro::XmlConsultaCadastro(const QString &versaoServico) const
{
    TConsCad cons;
    cons.UF = UF.toUpper();
    cons.IE = m_ie;
    cons.CNPJ = m_cnpj;
    cons.CPF = m_cpf;
    cons.Versao = versaoServico;
    return cons.GerarXML();
}

bool TDadosConsultaCadastro::LeRetornoCadastro(const QString &xml)
{
    m_retorno->XmlRetorno = xml;
    // The fields are copied whatever LerXML returns. On a newly cleared object an unreadable
    // answer leaves cStat at 0, so the result is false.
    m_retorno->LerXML();
    versao = m_retorno->versao;
    verAplic = m_retorno->verAplic;
    cStat = m_retorno->cStat;
    xMotivo = m_retorno->xMotivo;
    DhCons = m_retorno->dhCons;
    cUF = m_retorno->cUF;
    return cStat == 111 || cStat == 112;
}

QString TDadosConsultaCadastro::MsgLogCadastro() const
{
    return MontarMsgLogCadastro(versao, verAplic, cStat, xMotivo, cUF, DhCons);
}

bool TNFeConsultaCadastro::EnvelopeMT() const
{
    // Reads UF at the moment of the call, so an empty UF must have been replaced by the configured
    // state before the first use. Case is ignored because UF is upper-cased only where it is sent.
    return m_conf.Dados.Geral.VersaoDF == TfscVersaoDF::ve400 &&
           UF.compare(QLatin1String("MT"), Qt::CaseInsensitive) == 0;
}

void TNFeConsultaCadastro::PrepararServico()
{
    TNFeWebService::PrepararServico();
    // Taken after the base preparation and before the MT change, so EncerrarServico can put back
    // the element name used for the other states.
    m_bodyAnterior = BodyElement;
    if (UF.isEmpty())
        UF = m_conf.WebServices.UF;
    if (EnvelopeMT())
        BodyElement = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::EncerrarServico()
{
    TNFeWebService::EncerrarServico();
    if (!m_bodyAnterior.isEmpty())
        BodyElement = m_bodyAnterior;
}

void TNFeConsultaCadastro::DefinirURL()
{
    if (UF.isEmpty())
        UF = m_conf.WebServices.UF;
    LerServico(m_nfe.GetNomeModeloDFe(), UF.toUpper(), m_conf.Dados.WebServices.Ambiente);
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    // Below 4.00 both values are overwritten each time and the action equals the service name.
    // From 4.00 on, values already present are kept, and Servico must be settled first because
    // SoapAction is built from it.
    if (m_conf.Dados.Geral.VersaoDF < TfscVersaoDF::ve400) {
        Servico = RaizWsdl() + QStringLiteral("CadConsultaCadastro2");
        SoapAction = Servico;
        return;
    }
    if (Servico.isEmpty())
        Servico = RaizWsdl() + QStringLiteral("CadConsultaCadastro4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/consultaCadastro");
}

QString TNFeConsultaCadastro::MontarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(UFToCodigoUF(UF.toUpper())) + QStringLiteral("</cUF>");
}

void TNFeConsultaCadastro::DefinirParamsIntegrador()
{
    ParamsIntegrador(QStringLiteral("CadConsultaCadastro2Soap12"));
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
    DadosMsg = XmlConsultaCadastro(VersaoServico);
    if (EnvelopeMT())
        DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

bool TNFeConsultaCadastro::TratarResposta()
{
    RetWS =
        ExtrairResultado({QStringLiteral("consultaCadastroResult"), QStringLiteral("consultaCadastro2Result"),
                          QStringLiteral("nfeResultMsg"), QStringLiteral("consultaCadastro4Result")});
    VerificarRetornoVazio();
    const bool encontrados = LeRetornoCadastro(RetWS);
    Msg = xMotivo;
    return encontrados;
}

QString MontarMsgLogCadastro(const QString &versao, const QString &verAplic, int cStat,
                             const QString &xMotivo, int cUF, platform::TDateTime dhCons)
{
    // This form of arg fills all markers in one pass, so a percent sign and digit inside xMotivo
    // are not taken for a marker. A zero dhCons gives an empty text.
    return QStringLiteral("Versão Layout: %1 \r\nVersão Aplicativo: %2 \r\nStatus Código: %3 \r\n"
                          "Status Descrição: %4 \r\nUF: %5 \r\nConsulta: %6 \r\n")
        .arg(versao, verAplic, QString::number(cStat), xMotivo, CodigoUFToUF(cUF),
             dhCons.isZero() ? QString()
                             : dhCons.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

QString TNFeConsultaCadastro::MontarMsgLog()
{
    return MsgLogCadastro();
}

} // namespace tavil::fiscal
