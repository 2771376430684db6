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
#include "shared/routines/text/scramble.h"

namespace tavil::fiscal {

QString NumeroSerieCertificado;

namespace {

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
    if (!ok)
        throw platform::EConvertError(
            QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(texto, chave));
    return n;
}

QString ufEmitente(platform::db::Connection &conexao)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, QStringLiteral("select first 1 UF from V_EMITENTE"), &t);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QString comBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

void ConfiguraCertificadoEBibliotecas(TConfiguracoes &conf, platform::db::Connection &conexao)
{
    using shared::LeParametro;
    TConfiguracoesNFe &dados = conf.Dados;
    const bool avancado = LeParametro(conexao, QStringLiteral("NFE-CONF_AVANCADA")) == QLatin1String("1");
    if (avancado && LeParametro(conexao, QStringLiteral("NFE-CERT-REPOSITORIO")) == QLatin1String("1")) {
        dados.Certificados.ArquivoPFX = LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO"));
        dados.Certificados.Senha =
            shared::DesembaralhaTexto(LeParametro(conexao, QStringLiteral("NFE-CERT-SENHA")));
    } else {
        if (NumeroSerieCertificado.isEmpty())
            NumeroSerieCertificado = LeParametro(conexao, QStringLiteral("NFE-NUMSERIE"));
        conf.SetNumeroSerie(NumeroSerieCertificado);
    }
    const QString textoLegado = LeParametro(conexao, QStringLiteral("NFE-LIB_OLD_DEFAULT")).trimmed();
    int legado = 1;
    if (!textoLegado.isEmpty()) {
        bool ok = false;
        legado = textoLegado.toInt(&ok);
        if (!ok)
            throw platform::EConvertError(
                QStringLiteral("'%1' não é um valor inteiro válido (NFE-LIB_OLD_DEFAULT)").arg(textoLegado));
    }
    if ((legado & 0xFF) != 0 || !avancado) {
        conf.SetSSLLib(TSSLLib::libCapicom);
    } else {
        conf.SetSSLLib(TSSLLib(inteiroParametro(conexao, QStringLiteral("NFE-SSL_LIB"))));
        conf.SetSSLCryptLib(TSSLCryptLib(inteiroParametro(conexao, QStringLiteral("NFE-CRYPT_LIB"))));
        conf.SetSSLHttpLib(TSSLHttpLib(inteiroParametro(conexao, QStringLiteral("NFE-HTTP_LIB"))));
        conf.SetSSLXmlSignLib(TSSLXmlSignLib(inteiroParametro(conexao, QStringLiteral("NFE-XMLSIGN_LIB"))));
        conf.WebServices.SSLType = TSSLType(inteiroParametro(conexao, QStringLiteral("NFE-SSL_TYPE")));
        conf.WebServices.TimeOut = inteiroParametro(conexao, QStringLiteral("NFE-TIMEOUT"));
    }
    // The machine's own settings: the authorities' certificate chains and the token module.
    platform::IniFile tavilIni(comBarra(platform::programFolder()) + QStringLiteral("tavil.ini"));
    conf.LerConfiguracaoMaquina(tavilIni);
}

void ConfiguraComponenteNFe(TFscNFe &nfe, TfscModeloDF modelo, platform::db::Connection &conexao)
{
    using shared::LeParametro;
    const QString pastaPrograma = comBarra(platform::programFolder());
    const QString pastaXML = comBarra(shared::PastaXML());
    TConfiguracoes &conf = nfe.Config();
    TConfiguracoesNFe &dados = nfe.Configuracoes;

    const QString uf = ufEmitente(conexao);
    if (!uf.isEmpty())
        conf.SetUF(uf);
    dados.Geral.ModeloDF = modelo;

    const QString emissao = LeParametro(conexao, QStringLiteral("NFE-EMISSAO"));
    if (!emissao.isEmpty()) {
        bool ok = false;
        const TfscTipoEmissao forma = StrToTipoEmissao(ok, emissao.trimmed());
        dados.Geral.FormaEmissao = ok ? forma : TfscTipoEmissao::teNormal;
    }
    const QString versao = LeParametro(conexao, QStringLiteral("NFE-VERSAO"));
    if (versao == QLatin1String("3.10"))
        dados.Geral.VersaoDF = TfscVersaoDF::ve310;
    if (versao == QLatin1String("4.00"))
        dados.Geral.VersaoDF = TfscVersaoDF::ve400;

    const QString chaveAmbiente =
        modelo == TfscModeloDF::moNFCe ? QStringLiteral("NFCE_AMBIENTE") : QStringLiteral("NFE-AMBIENTE");
    dados.WebServices.Ambiente = LeParametro(conexao, chaveAmbiente) == QLatin1String("1")
                                     ? TfscTipoAmbiente::taProducao
                                     : TfscTipoAmbiente::taHomologacao;

    ConfiguraCertificadoEBibliotecas(conf, conexao);

    dados.Arquivos.Salvar = true;
    conf.Geral.Salvar = true;
    conf.Arquivos.AdicionarLiteral = true;
    const QString pastaLog =
        pastaXML + (modelo == TfscModeloDF::moNFCe ? QStringLiteral("logNFCe") : QStringLiteral("log"));
    dados.Arquivos.PathNFe =
        pastaLog + (modelo == TfscModeloDF::moNFCe ? QStringLiteral("/NFCe") : QStringLiteral("/NFe"));
    conf.Arquivos.PathInu = pastaLog;
    conf.Arquivos.PathEvento = pastaLog;
    dados.Arquivos.PathSalvar = pastaLog;
    dados.Arquivos.PathSchemas = pastaPrograma + QStringLiteral("Schemas");

    dados.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
    nfe.OnStatusChange = [&nfe] { ExibeStatusNFe(nfe.Status()); };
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

void DefineExibicaoStatusNFe(TExibeStatusNFe exibe)
{
    exibicao() = std::move(exibe);
}

void ExibeStatusNFe(TStatusFscNFe status)
{
    if (!exibicao())
        return;
    const QString texto = TextoStatusNFe(status);
    if (status == TStatusFscNFe::stIdle || !texto.isEmpty())
        exibicao()(texto);
}

QDate ValidadeCertificadoNFe(platform::db::Connection &conexao)
{
    NumeroSerieCertificado = shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE"));
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
    if (!nfe.Transporte().TemCertificado())
        throw EFscException(QStringLiteral("Certificado Digital não configurado!"));
    return nfe.Transporte().CertDataVenc().date();
}

} // namespace tavil::fiscal
