#pragma once

#include <memory>

#include <QString>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "platform/net/http_client.h"

// The engine's web-service dispatcher: for every title of the component it has the bank-interface object
// of the component's collection type build and send a request, and the matching answer reader turn the
// answer into the title's RetornoWeb. Also the two bases every bank interface derives from and the log
// the whole bank-interface layer writes through.
namespace tavil::backoffice::boleto {

class TBoletoWS;
class TOAuth;

// A failure of a bank interface, with its Portuguese message.
class EFscBoletoWSException : public EFscBoleto
{
public:
    using EFscBoleto::EFscBoleto;
};

// The installation's addresses of the bank interfaces (hosts only; the paths are the interfaces' own),
// the sandbox token of Sicoob and the file of trusted authorities (empty: the system's).
struct TEnderecosBoletoWS
{
    QString SicrediAPI;         // partner API of Sicredi (token and boletos, both environments)
    QString SicrediEcomm;       // Sicredi's e-commerce interface (both environments)
    QString SicoobProducao;     // Sicoob's requests in production
    QString SicoobSandbox;      // Sicoob's requests in the sandbox
    QString SicoobAutenticacao; // Sicoob's token endpoint (production)
    QString SicoobTokenSandbox; // the fixed access token of Sicoob's sandbox
    QString CaBundle;
};

// The addresses of tavil.ini, section [BOLETO_WS] (shipped empty in config/padrao.ini).
TEnderecosBoletoWS LeEnderecosBoletoWS();

// Builds and sends one title's request. The base refuses every operation.
class TBoletoWSClass
{
public:
    explicit TBoletoWSClass(TBoletoWS &ABoletoWS);
    virtual ~TBoletoWSClass();
    TBoletoWSClass(const TBoletoWSClass &) = delete;
    TBoletoWSClass &operator=(const TBoletoWSClass &) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TBoletoWSClass"); }
    // The request body for FTitulo.
    virtual QString GerarRemessa();
    // Sends the request and leaves the answer text in FRetornoWS; true on success.
    virtual bool Enviar();

    TFscBoleto *FBoleto = nullptr;
    TFscTitulo *FTitulo = nullptr;
    QString FRetornoWS;
    QString FPDadosMsg;
    QString FTipoRegistro = QStringLiteral("xml");

    TBoletoWS &BoletoWS() const { return FBoletoWS; }
    TOAuth &OAuth() const { return *FOAuth; }
    platform::net::HttpClient &HTTPSend() { return FHTTPSend; }

protected:
    // The refusal of an operation the class does not carry: the class name followed by the text.
    [[noreturn]] void Recusa(const QString &rotulo) const;

    TBoletoWS &FBoletoWS;
    platform::net::HttpClient FHTTPSend;
    std::unique_ptr<TOAuth> FOAuth;
};

// Reads the answers of one bank interface into the titles' results. The base refuses every operation.
class TRetornoEnvioClass
{
public:
    explicit TRetornoEnvioClass(TFscBoleto &ABoletoWS);
    virtual ~TRetornoEnvioClass() = default;

    virtual QString NomeClasse() const { return QStringLiteral("TRetornoEnvioClass"); }
    virtual bool LerListaRetorno();
    virtual bool LerRetorno(TFscBoletoRetornoWS &ARetornoWS);
    virtual bool RetornoEnvio(int AIndex);

    int CodRetorno() const { return FCodRetorno; }
    const QString &Msg() const { return FMsg; }
    int HTTPResultCode() const { return FHTTPResultCode; }

    TFscBoleto &FFscBoleto;
    QString FRetWS;
    QString FEnvWS;
    int FCodRetorno = 0;
    QString FMsg;
    int FHTTPResultCode = 0;

protected:
    [[noreturn]] void Recusa(const QString &rotulo) const;
};

// "Metodo <rotulo> nao Implementado " after the class name.
QString TextoMetodoNaoImplementado(const QString &classe, const QString &rotulo);
// "Operação <operação> nao Implementado para este Banco" after the class name.
QString TextoOperacaoNaoImplementada(const QString &classe, TOperacao operacao);

class TBoletoWS : public TBoletoWSEnvio
{
public:
    TBoletoWS(TFscBoleto &AOwner, TEnderecosBoletoWS enderecos);
    ~TBoletoWS() override;

    // Loads the bank-interface pair of the collection type (nothing changes for the same type).
    void DefinirBanco(TFscTipoCobranca banco);
    bool Enviar() override;
    // One log line of that level, when the settings ask for it (the log never raises).
    void DoLog(const QString &AString, TNivelLog ANivelSeveridadeLog);
    void EscreveLog(const QString &texto);

    bool TemRetornoBanco() const override { return FRetornoBanco != nullptr; }
    int CodRetorno() const override { return FRetornoBanco ? FRetornoBanco->CodRetorno() : 0; }
    QString Msg() const override { return FRetornoBanco ? FRetornoBanco->Msg() : QString(); }

    TRetornoEnvioClass *RetornoBanco() const { return FRetornoBanco.get(); }
    TBoletoWSClass &BoletoWSClass() const { return *FBoletoWSClass; }
    TFscBoleto &Boleto() const { return FBoleto; }
    const TEnderecosBoletoWS &Enderecos() const { return m_enderecos; }
    TFscTipoCobranca Banco() const { return FBanco; }
    const QString &ArqLOG() const { return FArqLOG; }
    const QString &RetornoWS() const { return FRetornoWS; }

private:
    TFscBoleto &FBoleto;
    TEnderecosBoletoWS m_enderecos;
    TFscTipoCobranca FBanco = TFscTipoCobranca::cobNenhum;
    std::unique_ptr<TBoletoWSClass> FBoletoWSClass;
    std::unique_ptr<TRetornoEnvioClass> FRetornoBanco;
    QString FRetornoWS;
    QString FArqLOG;
};

// Installs the dispatcher in the engine (TFscBoleto::Enviar then reaches Sicredi and Sicoob) and
// registers the layouts of banks 748 and 756.
void InstalaBoletoWSBancos(const TEnderecosBoletoWS &enderecos);

} // namespace tavil::backoffice::boleto
