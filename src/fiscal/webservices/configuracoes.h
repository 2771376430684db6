#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "fiscal/enums/event_codes.h"
#include "fiscal/nfe/nfe_componente.h"
#include "platform/core/datetime.h"
#include "platform/xml/senha_memoria.h"

namespace tavil::platform {
class IniFile;
}

namespace tavil::fiscal {

class TFscDFe;

// Back-end choices kept from the stored settings. On Linux every choice runs the same back end: HTTPS
// through libcurl and OpenSSL, signing and validation through xmlsec1 and libxml2.
enum class TSSLLib : std::uint8_t {
    libNone,
    libOpenSSL,
    libCapicom,
    libCapicomDelphiSoap,
    libWinCrypt,
    libCustom
};
enum class TSSLCryptLib : std::uint8_t { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib : std::uint8_t { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib : std::uint8_t { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
// The TLS version asked for; here the lowest version accepted, never below TLS 1.2.
enum class TSSLType : std::uint8_t {
    LT_all,
    LT_SSLv2,
    LT_SSLv3,
    LT_TLSv1,
    LT_TLSv1_1,
    LT_TLSv1_2,
    LT_TLSv1_3,
    LT_SSHv2
};
enum class TTagOrdenacaoPath : std::uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

struct TDownloadConf
{
    QString PathDownload;
    bool SepararPorNome = false;
};

// The full configuration of a fiscal-document component. The part that the document list reads
// (model, version, writer switches, environment, state code, certificate file, NF-e folder, schema
// folder) lives in `Dados`, the component's own settings; the rest lives here. Values go through the
// setters, which apply the rules (clamps, normalisation) that the stored settings rely on.
class TConfiguracoes
{
public:
    TConfiguracoes(TConfiguracoesNFe &dados, const TFscDFe *owner = nullptr);
    virtual ~TConfiguracoes() = default;

    TConfiguracoesNFe &Dados;

    QString SessaoIni = QStringLiteral("NFe");
    // Key of the INI secrets; empty: the installation's key file (see platform/crypto/secret_cipher.h).
    QByteArray ChaveCryptINI;
    // Folder of the installation's key file; empty: the program folder.
    QString PastaChaveINI;

    struct Geral_
    {
        TSSLLib SSLLib = TSSLLib::libNone;
        TSSLCryptLib SSLCryptLib = TSSLCryptLib::cryNone;
        TSSLHttpLib SSLHttpLib = TSSLHttpLib::httpNone;
        TSSLXmlSignLib SSLXmlSignLib = TSSLXmlSignLib::xsNone;
        bool Salvar = true;
        bool ValidarDigest = true;
        bool AtualizarXMLCancelado = false;
    } Geral;

    struct WebServices_
    {
        QString UF = QStringLiteral("SP");
        bool Visualizar = false;
        QString ProxyHost;
        QString ProxyPort;
        QString ProxyUser;
        platform::SenhaEmMemoria ProxyPass; // a secret
        unsigned AguardarConsultaRet = 0;
        int Tentativas = 5;
        unsigned IntervaloTentativas = 1000;
        bool AjustaAguardaConsultaRet = false;
        bool Salvar = false;
        QStringList Params;
        int TimeOut = 5000;
        bool TimeOutPorThread = false;
        QString QuebradeLinha = QStringLiteral("|");
        TSSLType SSLType = TSSLType::LT_TLSv1_2;
        QString ResourceName = QStringLiteral("FscNFeServicos");
        // Machine settings: the file with the ICP-Brasil chains added to the system's authorities, and
        // OpenSSL's legacy server connect (some authorities' servers need it).
        QString ArquivoCAs;
        bool LegacyServerConnect = false;
        // Host fragment of the shared virtual authoriser (SVRS) whose clock is corrected.
        QString HostSVRS = QStringLiteral("svrs.rs.gov.br");
    } WebServices;

    struct Certificados_
    {
        QString URLPFX; // a local path or an https address
        QByteArray DadosPFX;
        QString NumeroSerie;
        bool VerificarValidade = true;
        // The PKCS#11 module of the token that holds the certificate chosen by NumeroSerie.
        QString ModuloPKCS11;
    } Certificados;

    struct Arquivos_
    {
        QString IniServicos;
        bool AdicionarLiteral = false;
        bool SepararPorCNPJ = false;
        bool SepararPorIE = false;
        bool SepararPorModelo = false;
        bool SepararPorAno = false;
        bool SepararPorMes = false;
        bool SepararPorDia = false;
        std::vector<TTagOrdenacaoPath> OrdenacaoPath;
        TDownloadConf DownloadDFe;
        bool SalvarEvento = false;
        QString PathInu;
        QString PathEvento;
    } Arquivos;

    // Setters with their rules.
    void SetSSLLib(TSSLLib valor);
    void SetSSLCryptLib(TSSLCryptLib valor);
    void SetSSLHttpLib(TSSLHttpLib valor);
    void SetSSLXmlSignLib(TSSLXmlSignLib valor);
    void SetUF(const QString &uf); // unknown (or lower-case) abbreviations are ignored
    void SetTentativas(int valor);
    void SetIntervaloTentativas(unsigned valor);
    void SetNumeroSerie(const QString &valor);
    void SetIdCSC(const QString &valor);
    void SetCSC(const QString &valor);
    void SetSepararPorMes(bool valor);
    void SetSepararPorDia(bool valor);
    int UFCodigo() const { return Dados.WebServices.UFCodigo; }
    int AmbienteCodigo() const;
    int ModeloDFCodigo() const;

    // Folders, with their defaults materialised on first read (program folder + "Docs"/"Schemas",
    // program folder + ResourceName + ".ini").
    QString PathSalvar();
    QString PathSchemas();
    QString IniServicos();

    // The folder of one file (created when missing).
    // An empty `modeloDescr` stands for the component's model word unless `semModeloPadrao` is set (then
    // it adds no folder).
    QString GetPath(const QString &path, const QString &literal, const QString &cnpj = {},
                    const QString &ie = {}, platform::TDateTime data = {}, const QString &modeloDescr = {},
                    bool semModeloPadrao = false);
    QString GetPathNFe(platform::TDateTime data = {}, const QString &cnpj = {}, const QString &ie = {},
                       int modelo = 0);
    QString GetPathInu(const QString &cnpj = {}, const QString &ie = {});
    QString GetPathEvento(TfscTpEvento tipoEvento, const QString &cnpj = {}, const QString &ie = {},
                          platform::TDateTime data = {});
    // Folders of documents and events received from the distribution service.
    QString GetPathDownload(const QString &xNome, const QString &cnpj = {}, const QString &ie = {},
                            platform::TDateTime data = {});
    QString GetPathDownloadEvento(TfscTpEvento tipoEvento, const QString &xNome, const QString &cnpj = {},
                                  const QString &ie = {}, platform::TDateTime data = {});

    // The service-address table: the IniServicos file when it exists, else the built-in table.
    void LerParamsWebServices();
    // Loads the table from a file; raises "Arquivo de Parâmetro não encontrado: " when it is missing.
    void LerParams(const QString &nomeArqParams);

    // Copies another configuration part by part (general, web services, certificates, files and, with
    // `comRespTec`, the technical responsible) through the setters, the defaults of the folders
    // materialised. Left as they are: the XML indentation, the certificate's validity check, the
    // separation by year and the machine's transport settings.
    void Assign(TConfiguracoes &origem, bool comRespTec = true);

    virtual void GravarIni(platform::IniFile &ini) const;
    virtual void LerIni(platform::IniFile &ini);

    // The machine's settings of the transport, from tavil.ini, section [FISCAL]: CA_BUNDLE (the file
    // with the ICP-Brasil chains; relative names are under the program folder; default
    // "certificados/icp-brasil.pem" when that file exists), PKCS11_MODULO and TLS_LEGADO (1: OpenSSL's
    // legacy server connect; default 0).
    void LerConfiguracaoMaquina(platform::IniFile &tavilIni);

protected:
    const TFscDFe *Owner() const { return m_owner; }

private:
    void recalculaSSLLib();
    QString nomeModelo() const;
    QString baseDownload(const QString &xNome);
    QString comEvento(const QString &pasta, TfscTpEvento tipoEvento);
    QString cnpjCertificado() const;

    const TFscDFe *m_owner;
    bool m_recalculaSSLLib = true;
};

} // namespace tavil::fiscal
