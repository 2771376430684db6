/*
 * Fills a fiscal document component from the stored parameters and the machine's ini file, and
 * routes its status changes to whatever display is installed. ConfiguraComponenteNFe sets the
 * document's own choices first, then calls the certificate routine and the folder routine, which
 * also hooks the component's status event to ExibeStatusNFe. Two pieces of state are shared by the
 * whole process: the cached certificate serial and the display function. Configuring reads the
 * serial only while the cache is empty, so a caller that needs a changed serial calls
 * RecarregaNumeroSerieCertificado first.
 */
#include "fiscal/issuing/configura_componente_nfe.h"

#include <QDir>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/convert_error.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::fiscal {

// Empty means not read yet: the next configuration through the NFE keys looks it up, and an empty
// stored serial is looked up again each time.
QString NumeroSerieCertificado;

namespace {

// A static inside a function is built on first use, so a display can be installed early without
// depending on the initialization order of globals.
TExibeStatusNFe &exibicao()
{
    static TExibeStatusNFe e;
    return e;
}

// An integer setting of the advanced mode: a text that is not an integer raises.
int inteiroParametro(platform::db::Connection &conexao, const QString &chave)
{
    const QString texto = shared::LeParametro(conexao, chave).trimmed();
    bool ok = false;
    const int n = texto.toInt(&ok);
    // Blank text fails the conversion too, so an empty setting raises instead of passing as 0; the
    // message carries both the text and the key.
    if (!ok)
        throw platform::EConvertError(
            QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(texto, chave));
    return n;
}

// Gives empty text when V_EMITENTE has no row, and the caller then leaves the component's state
// untouched.
QString ufEmitente(platform::db::Connection &conexao)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, QStringLiteral("select first 1 UF from V_EMITENTE"), &t);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// "C:/x" and "C:/x/" both give "C:/x/", so file names can be joined by plain concatenation.
QString comBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

void RecarregaNumeroSerieCertificado(platform::db::Connection &conexao)
{
    NumeroSerieCertificado = shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE"));
}

// Supplies the NFE family to the general overload. With no defaults given, an empty back-end
// number raises, and with `legado` unset the switch is read from the store.
void ConfiguraCertificadoEBibliotecas(TConfiguracoes &conf, platform::db::Connection &conexao)
{
    if (NumeroSerieCertificado.isEmpty())
        NumeroSerieCertificado = shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE"));
    TChavesCertificado chaves;
    chaves.prefixo = QStringLiteral("NFE");
    chaves.numeroSerie = NumeroSerieCertificado;
    ConfiguraCertificadoEBibliotecas(conf, conexao, chaves);
}

void ConfiguraCertificadoEBibliotecas(TConfiguracoes &conf, platform::db::Connection &conexao,
                                      const TChavesCertificado &chaves)
{
    using shared::LeParametro;
    // With prefix "NFE" the name "SSL_LIB" becomes "NFE-SSL_LIB".
    const auto chave = [&chaves](const char *nome) {
        return chaves.prefixo + QLatin1Char('-') + QString::fromLatin1(nome);
    };
    // The default replaces blank text only; a stored "abc" still raises, even when a default
    // exists for that key.
    const auto inteiro = [&](const char *nome) {
        const QString padrao = chaves.padroes.value(QString::fromLatin1(nome));
        if (!padrao.isEmpty() && LeParametro(conexao, chave(nome)).trimmed().isEmpty())
            return padrao.toInt();
        return inteiroParametro(conexao, chave(nome));
    };
    TConfiguracoesNFe &dados = conf.Dados;
    const bool avancado = LeParametro(conexao, chave("CONF_AVANCADA")) == QLatin1String("1");
    // The PFX file needs both switches to be exactly "1"; any other combination selects the
    // certificate by serial.
    if (avancado && LeParametro(conexao, chave("CERT-REPOSITORIO")) == QLatin1String("1")) {
        dados.Certificados.ArquivoPFX = LeParametro(conexao, chave("CERT-CAMINHO"));
        dados.Certificados.Senha = shared::LeSenhaParametro(LeParametro(conexao, chave("CERT-SENHA")));
    } else {
        conf.SetNumeroSerie(chaves.numeroSerie);
    }
    // A value handed over by the caller wins even when it is empty, and empty text keeps the 1 set
    // below. The text is converted before the mode is looked at, so a bad one raises in simple
    // mode too.
    const QString textoLegado =
        (chaves.legado ? *chaves.legado : LeParametro(conexao, chave("LIB_OLD_DEFAULT"))).trimmed();
    int legado = 1;
    if (!textoLegado.isEmpty()) {
        bool ok = false;
        legado = textoLegado.toInt(&ok);
        if (!ok)
            throw platform::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido (%2)")
                                              .arg(textoLegado, chave("LIB_OLD_DEFAULT")));
    }
    // Only the low byte of the switch counts: 256 acts as 0 and 257 as 1. The configurable back
    // ends need that byte to be 0 and the advanced mode to be on; otherwise their numbers are not
    // read at all.
    if ((legado & 0xFF) != 0 || !avancado) {
        conf.SetSSLLib(TSSLLib::libCapicom);
    } else {
        conf.SetSSLLib(TSSLLib(inteiro("SSL_LIB")));
        conf.SetSSLCryptLib(TSSLCryptLib(inteiro("CRYPT_LIB")));
        conf.SetSSLHttpLib(TSSLHttpLib(inteiro("HTTP_LIB")));
        conf.SetSSLXmlSignLib(TSSLXmlSignLib(inteiro("XMLSIGN_LIB")));
        const int tipo = inteiro("SSL_TYPE");
        conf.WebServices.SSLType = TSSLType(tipo);
        // Applies to the NFCE family alone: a number outside the range from TLS 1.2 to TLS 1.3
        // becomes TLS 1.2, while other prefixes keep the stored number.
        if (chaves.prefixo == QLatin1String("NFCE") &&
            (tipo < int(TSSLType::LT_TLSv1_2) || tipo > int(TSSLType::LT_TLSv1_3)))
            conf.WebServices.SSLType = TSSLType::LT_TLSv1_2;
        conf.WebServices.TimeOut = inteiro("TIMEOUT");
    }
    // The machine's own settings: the authorities' certificate chains and the token module.
    platform::IniFile tavilIni(comBarra(platform::programFolder()) + QStringLiteral("tavil.ini"));
    conf.LerConfiguracaoMaquina(tavilIni);
}

QString PastaLogNFCe()
{
    return QStringLiteral("logNFCe/");
}

// Paths are built from the XML folder without a trailing slash: for the NFC-e, "X/" gives
// "X/logNFCe" for saving and "X/logNFCe/NFCe" for the documents. The status query relies on this
// layout when it looks for saved files.
void ConfiguraPastasComponenteNFe(TFscNFe &nfe, bool nfce)
{
    const QString pastaPrograma = comBarra(platform::programFolder());
    const QString pastaXML = comBarra(shared::PastaXML());
    TConfiguracoes &conf = nfe.Config();
    TConfiguracoesNFe &dados = nfe.Configuracoes;
    dados.Arquivos.Salvar = true;
    conf.Geral.Salvar = true;
    conf.Arquivos.AdicionarLiteral = true;
    const QString pastaLog = pastaXML + (nfce ? PastaLogNFCe().chopped(1) : QStringLiteral("log"));
    dados.Arquivos.PathNFe = pastaLog + (nfce ? QStringLiteral("/NFCe") : QStringLiteral("/NFe"));
    conf.Arquivos.PathInu = pastaLog;
    conf.Arquivos.PathEvento = pastaLog;
    dados.Arquivos.PathSalvar = pastaLog;
    dados.Arquivos.PathSchemas = pastaPrograma + QStringLiteral("Schemas");

    dados.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
    // The handler is stored in the component it refers to, so the component must stay at the same
    // address once configured.
    nfe.OnStatusChange = [&nfe] { ExibeStatusNFe(nfe.Status()); };
}

void ConfiguraComponenteNFe(TFscNFe &nfe, TfscModeloDF modelo, platform::db::Connection &conexao)
{
    using shared::LeParametro;
    TConfiguracoes &conf = nfe.Config();
    TConfiguracoesNFe &dados = nfe.Configuracoes;

    const QString uf = ufEmitente(conexao);
    if (!uf.isEmpty())
        conf.SetUF(uf);
    dados.Geral.ModeloDF = modelo;

    const QString emissao = LeParametro(conexao, QStringLiteral("NFE-EMISSAO"));
    // An empty setting leaves the emission form as the component has it; a text that is not a
    // known form falls back to normal emission.
    if (!emissao.isEmpty()) {
        bool ok = false;
        const TfscTipoEmissao forma = StrToTipoEmissao(ok, emissao.trimmed());
        dados.Geral.FormaEmissao = ok ? forma : TfscTipoEmissao::teNormal;
    }
    // The match is exact: a text other than "3.10" or "4.00" leaves the layout version unchanged.
    const QString versao = LeParametro(conexao, QStringLiteral("NFE-VERSAO"));
    if (versao == QLatin1String("3.10"))
        dados.Geral.VersaoDF = TfscVersaoDF::ve310;
    if (versao == QLatin1String("4.00"))
        dados.Geral.VersaoDF = TfscVersaoDF::ve400;

    const QString chaveAmbiente =
        modelo == TfscModeloDF::moNFCe ? QStringLiteral("NFCE_AMBIENTE") : QStringLiteral("NFE-AMBIENTE");
    // Anything but "1", an empty value included, selects the test environment, so production has
    // to be chosen explicitly.
    dados.WebServices.Ambiente = LeParametro(conexao, chaveAmbiente) == QLatin1String("1")
                                     ? TfscTipoAmbiente::taProducao
                                     : TfscTipoAmbiente::taHomologacao;

    // Both models take the certificate from the NFE keys here; the model affects only the folders
    // that follow.
    ConfiguraCertificadoEBibliotecas(conf, conexao);
    ConfiguraPastasComponenteNFe(nfe, modelo == TfscModeloDF::moNFCe);
}

QString TextoStatusNFe(TStatusFscNFe status)
{
    switch (status) {
    case TStatusFscNFe::stNFeStatusServico:
        return QStringLiteral("Verificando Status do servico...");
    case TStatusFscNFe::stNFeRecepcao:
        return QStringLiteral("Enviando dados da Nota Fiscal...");
    case TStatusFscNFe::stNFeRetRecepcao:
        return QStringLiteral("Recebendo dados da Nota Fiscal...");
    case TStatusFscNFe::stNFeConsulta:
        return QStringLiteral("Consultando Nota Fiscal...");
    case TStatusFscNFe::stNFeCancelamento:
        return QStringLiteral("Enviando cancelamento da Nota Fiscal...");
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
        return QStringLiteral("Enviando Evento...");
    default:
        return {};
    }
}

// The test comes first because calling an empty std::function throws.
void ExibeTextoStatusNFe(const QString &texto)
{
    if (exibicao())
        exibicao()(texto);
}

// Replaces the previous display; an empty function switches the display off.
void DefineExibicaoStatusNFe(TExibeStatusNFe exibe)
{
    exibicao() = std::move(exibe);
}

void ExibeStatusNFe(TStatusFscNFe status)
{
    if (!exibicao())
        return;
    const QString texto = TextoStatusNFe(status);
    // Empty text hides the window, so it is sent for stIdle alone. Another status without a text
    // is skipped, and the last message stays visible.
    if (status == TStatusFscNFe::stIdle || !texto.isEmpty())
        exibicao()(texto);
}

QDate ValidadeCertificadoNFe(platform::db::Connection &conexao)
{
    // Must come before the configuration, which would otherwise reuse the serial cached earlier.
    RecarregaNumeroSerieCertificado(conexao);
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
    if (!nfe.Transporte().TemCertificado())
        throw EFscException(QStringLiteral("Certificado Digital não configurado!"));
    return nfe.Transporte().CertDataVenc().date();
}

} // namespace tavil::fiscal
