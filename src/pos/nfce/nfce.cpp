/*
 * Configures the NFC-e component for TNFCe and finds its stored XML files. ConfiguraFscNFe gathers
 * database parameters, installation settings, the company file and station data into a component
 * the caller supplies; the certificate methods run it on a short-lived component of their own. The
 * integrator, when one is needed, belongs to the TNFCe, which must therefore outlive the
 * component's use of it. Status changes come back through a handler stored in the component.
 */
#include "pos/nfce/nfce.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/integrador.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos {

using fiscal::TFscNFe;
using fiscal::TStatusFscNFe;

namespace {

// ConfiguraFscNFe looks its parameters up among these names. One used there but not listed here
// would quietly take its default.
const QStringList &chavesNFCe()
{
    static const QStringList chaves = {
        QStringLiteral("SAT_COM_INTEGRADOR"), QStringLiteral("SAT_SEM_INTEGRADOR"),
        QStringLiteral("NFCE-TIMEOUT"),       QStringLiteral("NFCE-SSL_TYPE"),
        QStringLiteral("NFCE-XMLSIGN_LIB"),   QStringLiteral("NFCE-HTTP_LIB"),
        QStringLiteral("NFCE-CRYPT_LIB"),     QStringLiteral("NFCE-SSL_LIB"),
        QStringLiteral("NFCE-CONF_AVANCADA"), QStringLiteral("NFCE-LIB_OLD_DEFAULT"),
        QStringLiteral("NFCE_TOKEN"),         QStringLiteral("NFCE-CERT-SENHA"),
        QStringLiteral("NFCE-CERT-CAMINHO"),  QStringLiteral("NFCE-CERT-REPOSITORIO"),
        QStringLiteral("NFCE_AMBIENTE"),      QStringLiteral("NFCE_VERSAO")};
    return chaves;
}

// A stored switch read as a Boolean: a number other than 0, or "true"; anything else is false.
bool lerBooleano(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n != 0;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The component configured, with a certificate to work with.
void configuraComCertificado(TNFCe &nfce, TFscNFe &nfe)
{
    // Configuration is what supplies the certificate, so the check can only come after it.
    nfce.ConfiguraFscNFe(nfe);
    if (!nfe.Transporte().TemCertificado())
        throw fiscal::EFscException(QStringLiteral("Certificado Digital não configurado!"));
}

QString comBarra(QString pasta)
{
    // An empty folder stays empty, so the joined path stays relative instead of starting at the
    // root.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

QString CaminhoArquivoNFCe(const QString &pastaXML, const QString &chave)
{
    // Nothing is put between PastaLogNFCe and "NFCe/", so that folder text has to end in a slash
    // itself.
    return comBarra(pastaXML) + fiscal::PastaLogNFCe() + QStringLiteral("NFCe/") + chave +
           QStringLiteral("-nfe.xml");
}

QString LocalizaArquivoNFCe(const QString &caminho)
{
    if (caminho.isEmpty())
        return {};
    if (QFileInfo(caminho).isFile())
        return caminho;
    // Walk down from the first folder that exists, matching each remaining part without regard to case.
    QString base = QFileInfo(caminho).absoluteFilePath();
    QStringList resto;
    while (!QFileInfo(base).isDir()) {
        const QFileInfo info(base);
        resto.prepend(info.fileName());
        const QString acima = info.path();
        // The root is its own parent; without this test a root that cannot be reached would loop
        // forever.
        if (acima == base)
            return {};
        base = acima;
    }
    for (int i = 0; i < resto.size(); ++i) {
        // Each level is listed from the name actually found one level up, so LogNFCE is entered
        // for logNFCe. If several names differ only in case, the first listed is taken and the
        // others are not tried.
        const QStringList nomes =
            QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString achado;
        for (const QString &nome : nomes) {
            if (nome.compare(resto.at(i), Qt::CaseInsensitive) == 0) {
                achado = nome;
                break;
            }
        }
        if (achado.isEmpty())
            return {};
        base = QDir(base).filePath(achado);
    }
    // A folder can get this far, either as the last match or because caminho itself names one;
    // only a file is returned.
    return QFileInfo(base).isFile() ? base : QString();
}

QString TextoSemRespostaIntegrador()
{
    return QStringLiteral("Sem resposta do Integrador. Abra-o e faça novamente a operação.");
}

// The main connection is picked up here and not looked up again, so it must exist before a TNFCe
// is built without one of its own.
TNFCe::TNFCe(QObject *AOwner, platform::db::Connection *pConnection)
    : FOwner(AOwner), m_connection(pConnection ? pConnection : shared::ConexaoPrincipal)
{
    sCaminhoXMLs = comBarra(shared::PastaXML());
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them.
TNFCe::~TNFCe() = default;

QObject *TNFCe::HandleJanela() const
{
    return FOwner ? FOwner : QCoreApplication::instance();
}

void TNFCe::ConfiguraFscNFe(TFscNFe &nfe)
{
    platform::db::Connection &conexao = *m_connection;
    fiscal::TConfiguracoes &conf = nfe.Config();
    fiscal::TConfiguracoesNFe &dados = nfe.Configuracoes;

    QHash<QString, QString> p;
    {
        // One transaction reads all these parameters, and the block ends it before the rest of the
        // configuration; p keeps the values.
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        p = shared::LeParametrosCompartilhados(conexao, t, chavesNFCe());
    }
    const bool homologacao = p.value(QStringLiteral("NFCE_AMBIENTE")) == QLatin1String("2");

    // The technical responsible: the installation's switch, identifier and code.
    const auto ajuste = [](const char *chave) {
        return shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"), QString::fromLatin1(chave))
            .trimmed();
    };
    CSRTLiberado = ajuste("RESP_TEC_INFORMAR").toUpper() == QLatin1String("S");
    if (CSRTLiberado) {
        const QString csrt = ajuste("RESP_TEC_CSRT");
        // Without a code neither field is set, though CSRTLiberado stays true.
        if (!csrt.isEmpty()) {
            bool ok = false;
            const int id = ajuste("RESP_TEC_ID_CSRT").toInt(&ok);
            // A missing, non-numeric, zero or negative identifier becomes 1; "7" stays 7.
            dados.RespTec.IdCSRT = ok && id > 0 ? id : 1;
            dados.RespTec.CSRT = csrt;
        }
    }

    // Ceará's integrator, for an NFC-e station whose SAT settings name no integrator use.
    platform::IniFile empresa(TCFeDados::sArquivoIniEmpresa);
    const QString tipoCFe =
        empresa.ReadString(QStringLiteral("CAIXA"), QStringLiteral("TIPOCFE"), QStringLiteral("NFCE"));
    // This destroys the integrator of the component configured before, so that component must no
    // longer be using it. Clearing the pointer keeps a component configured twice from holding the
    // old address.
    m_integrador.reset();
    nfe.Integrador = nullptr;
    // An absent SAT parameter reads as empty text and so as false, and an absent TIPOCFE counts as
    // NFCE, so a station in CE with none of them set gets the integrator.
    if (tipoCFe == QLatin1String("NFCE") && TEmitente::UF == QLatin1String("CE") &&
        !lerBooleano(p.value(QStringLiteral("SAT_COM_INTEGRADOR"))) &&
        !lerBooleano(p.value(QStringLiteral("SAT_SEM_INTEGRADOR")))) {
        m_integrador = std::make_unique<fiscal::TFscIntegrador>();
        // The folders the settings name for the integrator (company file, section MFE), each under the
        // program folder when not set.
        m_integrador->UsarPastasPadrao(platform::programFolder());
        const QString entrada =
            empresa.ReadString(QStringLiteral("MFE"), QStringLiteral("INPUT"), {}).trimmed();
        const QString saida =
            empresa.ReadString(QStringLiteral("MFE"), QStringLiteral("OUTPUT"), {}).trimmed();
        if (!entrada.isEmpty())
            m_integrador->ComandoIntegrador().SetPastaInput(entrada);
        if (!saida.isEmpty())
            m_integrador->ComandoIntegrador().SetPastaOutput(saida);
        m_integrador->ArqLOG = comBarra(platform::programFolder()) + QStringLiteral("LogMFE.txt");
        m_integrador->TextoSemResposta = TextoSemRespostaIntegrador();
        nfe.Integrador = m_integrador.get();
    }

    if (!TEmitente::UF.isEmpty())
        conf.SetUF(TEmitente::UF);
    if (TEmitente::UF == QLatin1String("MG"))
        conf.WebServices.TimeOut = 120000;

    dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
    // The default applies only when the key is absent: an empty value differs from "4.00" and
    // selects 3.10.
    dados.Geral.VersaoDF =
        p.value(QStringLiteral("NFCE_VERSAO"), QStringLiteral("4.00")) == QLatin1String("4.00")
            ? fiscal::TfscVersaoDF::ve400
            : fiscal::TfscVersaoDF::ve310;
    dados.Geral.VersaoQRCode = fiscal::TfscVersaoQrCode::veqr200;
    dados.WebServices.Ambiente =
        homologacao ? fiscal::TfscTipoAmbiente::taHomologacao : fiscal::TfscTipoAmbiente::taProducao;

    fiscal::TChavesCertificado chaves;
    chaves.prefixo = QStringLiteral("NFCE");
    chaves.numeroSerie = TCFeDados::sNumCertificado;
    // Without a row of its own the legacy switch is off ("0"); a row left empty keeps the legacy libraries.
    chaves.legado = p.value(QStringLiteral("NFCE-LIB_OLD_DEFAULT"), QStringLiteral("0"));
    chaves.padroes = {{QStringLiteral("TIMEOUT"), QStringLiteral("5000")},
                      {QStringLiteral("SSL_TYPE"), QStringLiteral("5")},
                      {QStringLiteral("XMLSIGN_LIB"), QStringLiteral("4")},
                      {QStringLiteral("HTTP_LIB"), QStringLiteral("2")},
                      {QStringLiteral("CRYPT_LIB"), QStringLiteral("3")},
                      {QStringLiteral("SSL_LIB"), QStringLiteral("4")}};
    fiscal::ConfiguraCertificadoEBibliotecas(conf, conexao, chaves);

    fiscal::ConfiguraPastasComponenteNFe(nfe, true);

    // The QR code's security code: six characters of identifier, then the code (a secret).
    const QString token = p.value(QStringLiteral("NFCE_TOKEN"));
    // A short token is tolerated: with six characters or fewer the identifier takes them all and
    // CSC is empty.
    dados.Geral.IdCSC = token.left(6);
    dados.Geral.CSC = token.mid(6);

    // The handler is stored in the component it refers to, so its reference holds as long as the
    // component stays in place. The function it calls is static and does not need this TNFCe.
    if (TCFeDados::sTipoDispositivo == QLatin1String("NFCE_DESKTOP"))
        nfe.OnStatusChange = [&nfe] { StatusNFCeChange(nfe); };
}

QString TNFCe::TextoStatusNFCe(TStatusFscNFe status)
{
    switch (status) {
    case TStatusFscNFe::stNFeStatusServico:
        return QStringLiteral("Verificando Status do servico...");
    case TStatusFscNFe::stNFeRecepcao:
        return QStringLiteral("Enviando dados da NFC-e...");
    case TStatusFscNFe::stNFeRetRecepcao:
        return QStringLiteral("Recebendo dados da NFC-e...");
    case TStatusFscNFe::stNFeConsulta:
        return QStringLiteral("Consultando NFC-e...");
    case TStatusFscNFe::stNFeCancelamento:
        return QStringLiteral("Enviando cancelamento de NFC-e...");
    case TStatusFscNFe::stNFeInutilizacao:
        return QStringLiteral("Enviando pedido de Inutilização...");
    case TStatusFscNFe::stNFeRecibo:
        return QStringLiteral("Consultando Recibo de Lote...");
    case TStatusFscNFe::stNFeCadastro:
        return QStringLiteral("Consultando Cadastro...");
    case TStatusFscNFe::stNFeEmail:
        return QStringLiteral("Enviando Email...");
    case TStatusFscNFe::stNFeCCe:
        return QStringLiteral("Enviando Carta de Correção...");
    case TStatusFscNFe::stNFeEvento:
        return QStringLiteral("Enviando Evento de Cancelamento...");
    default:
        return {};
    }
}

void TNFCe::StatusNFCeChange(TFscNFe &nfe)
{
    const TStatusFscNFe status = nfe.Status();
    if (status == TStatusFscNFe::stIdle) {
        fiscal::ExibeTextoStatusNFe(QString());
        return;
    }
    // A status with no text of its own leaves the previous one showing; only idle clears it.
    const QString texto = TextoStatusNFCe(status);
    if (!texto.isEmpty())
        fiscal::ExibeTextoStatusNFe(texto);
}

platform::CertificadoA1 TNFCe::CertificadoConfigurado()
{
    TFscNFe nfe;
    configuraComCertificado(*this, nfe);
    return nfe.Transporte().Certificado();
}

QDate TNFCe::DataVencimentoCertificado()
{
    TFscNFe nfe;
    configuraComCertificado(*this, nfe);
    // Reached only with a certificate present, so a missing one raises before the stored date is
    // touched. The time of day is dropped.
    const QDate data = nfe.Transporte().CertDataVenc().date();
    shared::GravaValidadeCertificado(*m_connection, QStringLiteral("VALIDADE_CERTIFICADO_NFCE"),
                                     data.toString(QStringLiteral("dd/MM/yyyy")));
    return data;
}

QString TNFCe::ExtraiNumeroRecibo(const QString &xml)
{
    // Malformed text puts the reader in its error state, where atEnd is true, so the loop ends and
    // the result is empty.
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd()) {
        // The name is compared without any namespace prefix, so a prefixed nRec matches too. The
        // first one found ends the search, whatever follows it.
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == QLatin1String("nRec"))
            return leitor.readElementText().trimmed();
    }
    return {};
}

} // namespace tavil::pos
