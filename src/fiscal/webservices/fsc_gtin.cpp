/*
 * Asks the GTIN register about one bar code over SOAP and turns the answer into fields. Consultar
 * stores the digits and runs the service object, whose overridden steps find the address, build
 * request and envelope, and read the reply. The steps depend on each other: the URL step sets the
 * version the request carries, and the service step sets the namespace the envelope needs. State,
 * environment and version come from the owning component, which also keeps the status and
 * announces its changes.
 */
#include "fiscal/webservices/fsc_gtin.h"

#include <libxml/tree.h>

#include "fiscal/webservices/configuracoes.h"
#include "platform/ini/ini_file.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal {

namespace {

const QString kServicoGTIN = QStringLiteral("GTINConsulta");

// A state missing from this list gets no section in the built-in table, and a lookup for it there
// ends in the "section not found" error.
const char *const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Searches depth first through the node, its descendants and its following siblings. libxml2 keeps
// the prefix apart from `name`, so "retConsGTIN" matches whatever prefix the answer uses. The
// result belongs to the document and is valid only while that lives.
const xmlNode *procuraLocal(const xmlNode *n, const char *nome)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (const xmlNode *achado = procuraLocal(n->children, nome))
            return achado;
    }
    return nullptr;
}

// Looks at direct children only, so an element of the same name deeper down is not mistaken for
// the field. The first match wins, and an absent element reads as empty text.
QString textoFilho(const xmlNode *pai, const char *nome)
{
    for (const xmlNode *c = pai->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome)) {
            xmlChar *t = xmlNodeGetContent(c);
            const QString r = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
            // xmlNodeGetContent returns an allocated copy that must be freed here, after the
            // QString has taken its own.
            xmlFree(t);
            return r;
        }
    }
    return {};
}

} // namespace

double VersaoGTINToDbl(TVersaoGTIN)
{
    return 1.00;
}

QString LayOutGTINToServico(TLayOutGTIN)
{
    return kServicoGTIN;
}

// The comparison is exact, including case. NomeSchemaDoServico passes through here, so a service
// name without a layout stops the lookup with an exception.
TLayOutGTIN ServicoToLayOutGTIN(const QString &servico)
{
    if (servico == kServicoGTIN)
        return TLayOutGTIN::LayGTINConsulta;
    throw EFscException(QStringLiteral("Valor string inválido para TLayOutGTIN: %1").arg(servico));
}

TSchemaGTIN LayOutGTINToSchema(TLayOutGTIN layout)
{
    return layout == TLayOutGTIN::LayGTINConsulta ? TSchemaGTIN::schconsGTIN : TSchemaGTIN::schErro;
}

QString SchemaGTINToStr(TSchemaGTIN schema)
{
    return schema == TSchemaGTIN::schconsGTIN ? QStringLiteral("consGTIN") : QStringLiteral("Erro");
}

// Builds INI text with one pair of link sections per state. For SP in homologation, "GTIN_SP_H"
// holds only "Usar=GTIN_SVRS_H", so the lookup moves there and finds the 1.00 key. The table has
// no "WSDL" or "SoapAction" entries; TGTINConsulta::DefinirServicoEAction sets those values
// instead.
QString TabelaServicosGTIN()
{
    QString t;
    for (const char *uf : kUFs) {
        t += QStringLiteral("[GTIN_%1_P]\nUsar=GTIN_SVRS_P\n[GTIN_%1_H]\nUsar=GTIN_SVRS_H\n")
                 .arg(QLatin1String(uf));
    }
    // The register answers in one address for both environments.
    t += QStringLiteral(
        "[GTIN_SVRS_P]\nGTINConsulta_1.00=https://dfe-servico.svrs.rs.gov.br/ws/ccgConsGTIN/"
        "ccgConsGTIN.asmx\n[GTIN_SVRS_H]\nGTINConsulta_1.00=https://dfe-servico.svrs.rs.gov.br/ws/"
        "ccgConsGTIN/ccgConsGTIN.asmx\n");
    return t;
}

// The values go into the XML unescaped, so they must contain no markup characters. TGTINConsulta
// meets this with a digit-filtered code and a formatted number.
QString TConsultarGTIN::GerarXML() const
{
    return QStringLiteral("<consGTIN xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + versao +
           QStringLiteral("\"><GTIN>") + GTIN + QStringLiteral("</GTIN></consGTIN>");
}

bool TRetConsultarGTIN::LerXml()
{
    // Old values are wiped first, so a reused object whose new text fails to parse does not show
    // the previous answer.
    versao = verAplic = xMotivo = GTIN = xProd = NCM = CEST = QString();
    cStat = tpGTIN = 0;
    dhResp = QDateTime();
    // (several top-level elements are allowed: the answer is wrapped)
    const platform::XmlDocPtr doc =
        platform::LeXmlDeFora(QStringLiteral("<r>").toUtf8() + XmlRetorno.toUtf8() + QByteArray("</r>"));
    const xmlNode *ret = doc ? procuraLocal(xmlDocGetRootElement(doc.get()), "retConsGTIN") : nullptr;
    if (!ret)
        return false;
    // A missing attribute gives a null pointer, which fromUtf8 turns into an empty string.
    xmlChar *v = xmlGetProp(ret, BAD_CAST "versao");
    versao = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    verAplic = textoFilho(ret, "verAplic");
    // Missing or non-numeric text converts to 0, so 0 can also mean that no status was received.
    cStat = textoFilho(ret, "cStat").toInt();
    xMotivo = textoFilho(ret, "xMotivo");
    dhResp = QDateTime::fromString(textoFilho(ret, "dhResp"), Qt::ISODate);
    GTIN = textoFilho(ret, "GTIN");
    tpGTIN = textoFilho(ret, "tpGTIN").toInt();
    xProd = textoFilho(ret, "xProd");
    NCM = textoFilho(ret, "NCM");
    CEST = textoFilho(ret, "CEST");
    return true;
}

TGTINConsulta::TGTINConsulta(TFscGTIN &owner) : TDFeWebService(owner), m_gtinOwner(owner)
{
    HeaderElement.clear();
    BodyElement = QStringLiteral("ccgConsGTIN");
    // The base constructor cannot reach this override through a virtual call, so the class's own
    // defaults are set here.
    TGTINConsulta::Clear();
}

void TGTINConsulta::SetGTIN(const QString &valor)
{
    QString digitos;
    for (const QChar c : valor) {
        if (c.isDigit())
            digitos += c;
    }
    m_gtin = digitos;
}

// The bar code in `m_gtin` is deliberately outside this reset: clearing wipes the answer and
// restores the defaults, while the code to ask stays until SetGTIN replaces it.
void TGTINConsulta::Clear()
{
    TDFeWebService::Clear();
    Status = TStatusFscGTIN::stGTINConsulta;
    Layout = TLayOutGTIN::LayGTINConsulta;
    ArqEnv = QStringLiteral("cons-gtin");
    ArqResp = QStringLiteral("gtin");
    verAplic = xMotivo = versao = xProd = NCM = CEST = QString();
    cStat = tpGTIN = 0;
    dhResp = QDateTime();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    UF = m_conf.WebServices.UF;
}

void TGTINConsulta::PrepararServico()
{
    TDFeWebService::PrepararServico();
    m_gtinOwner.SetStatus(Status);
}

// The state is read again because the configuration may have changed since Clear(). The lookup can
// lower `v` to fit the table and schemas, so VersaoServico is formatted only afterwards; it
// becomes the `versao` attribute of the request, for example "1.00".
void TGTINConsulta::DefinirURL()
{
    double v = VersaoGTINToDbl(m_gtinOwner.VersaoDF);
    UF = m_conf.WebServices.UF;
    URL.clear();
    m_gtinOwner.LerServicoDeParams(Layout, v, URL);
    VersaoServico = QString::number(v, 'f', 2);
}

// The namespace ends in "ccgConsGtin" while the operation is "ccgConsGTIN". The two spellings
// differ in case and must not be unified, as XML names and namespaces are case-sensitive.
void TGTINConsulta::DefinirServicoEAction()
{
    Servico = RaizWsdl() + QStringLiteral("ccgConsGtin");
    SoapAction = Servico + QStringLiteral("/ccgConsGTIN");
}

void TGTINConsulta::DefinirDadosMsg()
{
    DadosMsg = TConsultarGTIN{m_gtin, VersaoServico}.GerarXML();
}

// SoapVersion serves as the prefix of the envelope tags, and Servico as the namespace of the
// operation element. DadosMsg is embedded as XML, not as escaped text, so both it and Servico must
// be set before this runs.
void TGTINConsulta::MontarEnvelopeSoap()
{
    EnvelopeSoap = QLatin1Char('<') + SoapVersion + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes +
                   QLatin1Char('>') + QLatin1Char('<') + SoapVersion + QStringLiteral(":Body>") +
                   QStringLiteral("<ccgConsGTIN xmlns=\"") + Servico + QStringLiteral("\"><nfeDadosMsg>") +
                   DadosMsg + QStringLiteral("</nfeDadosMsg></ccgConsGTIN>") + QStringLiteral("</") +
                   SoapVersion + QStringLiteral(":Body>") + QStringLiteral("</") + SoapVersion +
                   QStringLiteral(":Envelope>");
}

bool TGTINConsulta::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("ccgConsGTINResponse")});
    TRetConsultarGTIN ret;
    ret.XmlRetorno = RetWS;
    // The result of the parse is not checked: an unreadable reply still counts as handled and
    // shows up as empty texts with `cStat` 0.
    ret.LerXml();
    versao = ret.versao;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    dhResp = ret.dhResp;
    tpGTIN = ret.tpGTIN;
    xProd = ret.xProd;
    CEST = ret.CEST;
    // Restores leading zeros to eight digits, so "1012100" becomes "01012100"; anything longer is
    // cut to its first eight characters. An empty NCM stays empty instead of turning into
    // "00000000".
    NCM = ret.NCM.isEmpty() ? QString() : ret.NCM.rightJustified(8, QLatin1Char('0'), true);
    return true;
}

QString TGTINConsulta::MontarMsgLog()
{
    return QStringLiteral(
               "Versão Layout: %1 \r\nGTIN: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nResposta: %6 \r\nTipo GTIN: %7 \r\nProduto: %8 \r\nNCM: %9 \r\n")
               .arg(versao, m_gtin, verAplic, QString::number(cStat), xMotivo,
                    dhResp.isValid() ? dhResp.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                     : QString(),
                    QString::number(tpGTIN), xProd, NCM) +
           QStringLiteral("CEST: %1 \r\n").arg(CEST);
}

void TGTINConsulta::EncerrarServico()
{
    m_gtinOwner.SetStatus(TStatusFscGTIN::stGTINIdle);
}

// DadosConfiguracao lives in the first base class, so it is already constructed when TFscDFe takes
// its reference to it.
TFscGTIN::TFscGTIN() : TFscDFe(DadosConfiguracao)
{
    Config().SessaoIni = QStringLiteral("GTIN");
    Config().WebServices.ResourceName = QStringLiteral("FscGTINServicos");
    Config().SetUF(QStringLiteral("SP"));
    DadosConfiguracao.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
    // Created last because its constructor runs Clear(), which copies the state and environment
    // from the configuration set just above.
    m_consulta = std::make_unique<TGTINConsulta>(*this);
}

TFscGTIN::~TFscGTIN() = default;

// Maps "GTINConsulta" to "consGTIN", the name under which the base lookup searches the schema
// folder. A query therefore needs at least one schema file in that folder, even though the address
// comes from the table.
QString TFscGTIN::NomeSchemaDoServico(const QString &servico) const
{
    return SchemaGTINToStr(LayOutGTINToSchema(ServicoToLayOutGTIN(servico)));
}

QString TFscGTIN::GetPathGTIN(platform::TDateTime data, const QString &cnpj, const QString &ie)
{
    return Config().GetPath(PathGTIN, QStringLiteral("GTIN"), cnpj, ie, data);
}

void TFscGTIN::GravarIni(platform::IniFile &ini) const
{
    Config().GravarIni(ini);
    const QString &s = Config().SessaoIni;
    bool ok = ini.WriteInteger(s, QStringLiteral("VersaoDF"), int(VersaoDF));
    // The write stands before `&& ok` so that it runs even if the previous one failed.
    ok = ini.WriteString(s, QStringLiteral("PathGTIN"), PathGTIN) && ok;
    if (!ok)
        throw EFscException(QStringLiteral("Erro ao gravar a configuração: ") + ini.lastError());
}

void TFscGTIN::LerIni(platform::IniFile &ini)
{
    Config().LerIni(ini);
    // Current values serve as the defaults, so a key missing from the file leaves the setting as
    // it was.
    const QString &s = Config().SessaoIni;
    // The layout has one version: any other number stored keeps it.
    if (ini.ReadInteger(s, QStringLiteral("VersaoDF"), int(VersaoDF)) == int(TVersaoGTIN::ve100))
        VersaoDF = TVersaoGTIN::ve100;
    PathGTIN = ini.ReadString(s, QStringLiteral("PathGTIN"), PathGTIN);
}

void TFscGTIN::SetStatus(TStatusFscGTIN status)
{
    if (status == m_status)
        return;
    // The new status is stored before the callback runs, so a handler that calls Status() sees it.
    // Setting the same status again triggers no notification.
    m_status = status;
    if (OnStatusChange)
        OnStatusChange();
}

// Reaching the `return` means only that no exception was raised. Whether the register knew the
// code has to be read from `cStat` and `xMotivo` in Consulta().
bool TFscGTIN::Consultar(const QString &gtin)
{
    m_consulta->SetGTIN(gtin);
    m_consulta->Executar();
    return true;
}

void TFscGTIN::LerServicoDeParams(TLayOutGTIN layout, double &versao, QString &url)
{
    // The incoming `versao` is ignored and replaced by the configured one; the resolved version
    // goes back through it. The service and action found by the base lookup are discarded.
    versao = VersaoGTINToDbl(VersaoDF);
    QString servico, acao;
    TFscDFe::LerServicoDeParams(GetNomeModeloDFe(), Config().WebServices.UF,
                                DadosConfiguracao.WebServices.Ambiente, LayOutGTINToServico(layout), versao,
                                url, servico, acao);
}

QString TFscGTIN::LerVersaoDeParams(TLayOutGTIN layout)
{
    const double v = TFscDFe::LerVersaoDeParams(GetNomeModeloDFe(), Config().WebServices.UF,
                                                DadosConfiguracao.WebServices.Ambiente,
                                                LayOutGTINToServico(layout), VersaoGTINToDbl(VersaoDF));
    return QString::number(v, 'f', 2);
}

// `versao` is a copy, so if an older schema is chosen the caller learns it only from the returned
// file name.
QString TFscGTIN::GerarNomeArqSchema(TLayOutGTIN layout, double versao)
{
    const TSchemaGTIN schema = LayOutGTINToSchema(layout);
    if (schema == TSchemaGTIN::schErro)
        return {};
    return LocalizarSchema(SchemaGTINToStr(schema), versao);
}

} // namespace tavil::fiscal
