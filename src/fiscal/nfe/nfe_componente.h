#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/layer_enums.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

class QIODevice;

// What the NF-e document list needs of the NF-e component that owns it: its configuration, the signing
// back end, the DANFE and mail hooks, and the component's rules (status codes, file folders, schema
// names, QR-code addresses, saving). The NF-e component of the web-service layer derives from
// TNFeComponente and replaces the look-ups that depend on its service tables.
namespace tavil::fiscal {

class TNFe;

// Error of the NF-e component.
class EFscNFeException : public EFscException
{
public:
    using EFscException::EFscException;
};

struct TGeralConfNFe
{
    TfscModeloDF ModeloDF = TfscModeloDF::moNFe;
    TfscVersaoDF VersaoDF = TfscVersaoDF::ve400;
    TfscTipoEmissao FormaEmissao = TfscTipoEmissao::teNormal;
    QString FormatoAlerta; // empty: the tag writer's default
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
    bool ExibirErroSchema = true;
    // NFC-e security code of the QR code (a secret: never logged or shown).
    QString IdCSC;
    QString CSC;
    TfscVersaoQrCode VersaoQRCode = TfscVersaoQrCode::veqr200;
};

struct TGeradorOpcoes;

// The tag writer's options that the general settings choose: the alert template in use (the configured
// one when it holds a placeholder, else the default), the removal of accents and of surplus blanks, and
// the indentation.
void AplicaOpcoesGeral(const TGeralConfNFe &geral, TGeradorOpcoes &opcoes);

struct TArquivosConfNFe
{
    bool Salvar = false;
    bool SalvarApenasNFeProcessadas = false;
    bool EmissaoPathNFe = false;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    QString PathSalvar;  // save folder
    QString PathNFe;     // NF-e folder; the save folder when empty
    QString PathSchemas; // folder of the layout schema package (PL_009_V4)
};

struct TWebServicesConfNFe
{
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int UFCodigo = 35;
    TFusoHorario TimeZoneConf;
    // The state's NFC-e QR-code and consultation addresses for the configured environment.
    QString URLQRCode;
    QString URLConsultaNFCe;
};

struct TRespTecConf
{
    int IdCSRT = 0;
    QString CSRT;
};

struct TConfiguracoesNFe
{
    TGeralConfNFe Geral;
    TArquivosConfNFe Arquivos;
    TWebServicesConfNFe WebServices;
    TRespTecConf RespTec;
    TCertificadosConf Certificados;
};

// The DANFE component (printing is built elsewhere): with no document it works on the whole list.
class TNFeDANFE
{
public:
    virtual ~TNFeDANFE() = default;
    virtual TfscTipoImpressao TipoDANFE() const = 0;
    virtual void ImprimirDANFE(const TNFe *nfe) = 0;
    virtual void ImprimirDANFECancelado(const TNFe *nfe) = 0;
    virtual void ImprimirDANFEResumido(const TNFe *nfe) = 0;
    virtual void ImprimirDANFEPDF(const TNFe *nfe) = 0;
    virtual void ImprimirDANFEPDF(QIODevice &destino, const TNFe *nfe) = 0;
    virtual void ImprimirDANFEResumidoPDF(const TNFe *nfe) = 0;
    virtual void ImprimirDANFEResumidoPDF(QIODevice &destino, const TNFe *nfe) = 0;
    // The event and number-voiding documents of the NF-e component (with no document: those it holds);
    // a component that does not print them raises "<name> não implementado".
    virtual void ImprimirEVENTO(const TNFe *nfe);
    virtual void ImprimirEVENTOPDF(const TNFe *nfe);
    virtual void ImprimirINUTILIZACAO(const TNFe *nfe);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe *nfe);
    // Full name of the last PDF file written.
    virtual QString ArquivoPDF() const = 0;
};

// One message of the mail component.
struct TNFeEmail
{
    QString Para;
    QString Assunto;
    QStringList Mensagem;
    QStringList CC;
    QStringList Anexos;
    QByteArray XML;
    QString NomeAnexoXML;
    QStringList ReplyTo;
    QStringList CCO;
};

// A message with its addresses, text and attachments (the XML attachment is the caller's).
inline TNFeEmail MensagemEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                               const QStringList &cc, const QStringList &anexos, const QStringList &replyTo)
{
    TNFeEmail email;
    email.Para = para;
    email.Assunto = assunto;
    email.Mensagem = mensagem;
    email.CC = cc;
    email.Anexos = anexos;
    email.ReplyTo = replyTo;
    return email;
}

class TNFeMail
{
public:
    virtual ~TNFeMail() = default;
    virtual void Enviar(const TNFeEmail &mensagem) = 0;
};

class TNFeComponente
{
public:
    TNFeComponente() = default;
    virtual ~TNFeComponente() = default;
    TNFeComponente(const TNFeComponente &) = delete;
    TNFeComponente &operator=(const TNFeComponente &) = delete;

    TConfiguracoesNFe Configuracoes;
    // Not owned; each may be absent.
    TDFeSSL *SSL = nullptr;
    TNFeDANFE *DANFE = nullptr;
    TNFeMail *MAIL = nullptr;

    static bool CstatConfirmada(int cStat);
    static bool CstatProcessado(int cStat);
    static bool CstatCancelada(int cStat);
    static bool EhAutorizacao(TfscVersaoDF versao, TfscModeloDF modelo, int codigoUF);
    // "NFe" or "NFCe" by the configured model.
    QString NomeModeloDFe() const;

    // The schema file of a document layout: the schema folder + "nfe_v" + version + ".xsd"; empty when
    // no schema folder is configured or the layout has no schema.
    virtual QString GerarNomeArqSchema(TLayOut layout, double versaoServico) const;
    // The NF-e folder (created when missing): the configured NF-e folder or the save folder.
    virtual QString GetPathNFe(platform::TDateTime data, const QString &cnpj, const QString &ie,
                               TfscModeloDF modelo) const;
    virtual QString GetURLQRCode(int cUF, TfscTipoAmbiente tpAmb, const QString &chaveNFe,
                                 const QString &destinatario, platform::TDateTime dhEmi,
                                 platform::Currency vNF, platform::Currency vICMS, const QString &digestValue,
                                 double versao) const;
    virtual QString GetURLConsultaNFCe(int cUF, TfscTipoAmbiente tpAmb, double versao) const;
    // Writes the content as UTF-8 (with the UTF-8 declaration when it lacks one); a name without folder
    // goes to `pasta` or the save folder, created when missing. False, with "Erro ao salvar." and the
    // reason in UltimoErro, when it cannot be written.
    virtual bool Gravar(const QString &nomeArquivo, const QString &conteudo, const QString &pasta = {});
    // Hands the message to the mail component.
    virtual void EnviarEmail(const TNFeEmail &mensagem);

    QString UltimoErro;

    // Held while the component lives: a DANFE linked to it keeps a weak copy and sees when it is gone.
    std::weak_ptr<const void> Vida() const { return m_vida; }

private:
    std::shared_ptr<const int> m_vida = std::make_shared<const int>(0);
};

} // namespace tavil::fiscal
