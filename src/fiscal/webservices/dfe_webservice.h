#pragma once

#include <exception>

#include <QString>

namespace tavil::fiscal {

class TFscDFe;
class TConfiguracoes;
struct TGeradorOpcoes;

// One call of a tax authority's SOAP 1.2 web service. A descendant per service overrides the steps
// that differ; the base fixes their order, builds the envelope, checks the certificate, chooses the
// transport (the owner's OnTransmit hook or the HTTPS transport), saves request and answer when told to
// and turns every failure into the owner's single error path.
class TDFeWebService
{
public:
    explicit TDFeWebService(TFscDFe &owner);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService &) = delete;
    TDFeWebService &operator=(const TDFeWebService &) = delete;

    virtual void Clear();
    // Runs one call; true when the answer means success.
    virtual bool Executar();

    QString SoapVersion = QStringLiteral("soap12");
    QString SoapEnvelopeAtributtes =
        QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
    QString HeaderElement = QStringLiteral("nfeCabecMsg");
    QString BodyElement = QStringLiteral("nfeDadosMsg");
    QString CabMsg;
    QString DadosMsg;
    QString EnvelopeSoap;
    QString RetornoWS;
    QString RetWS;
    QString Msg;
    QString URL;
    QString VersaoServico;
    QString ArqEnv;
    QString ArqResp;
    QString Servico;
    QString SoapAction;
    QString MimeType;
    QString AuthorizationHeader;
    bool ValidateReturnCode = true;

protected:
    virtual QString NomeClasse() const { return QStringLiteral("TDFeWebService"); }
    virtual void RegistrarLog(const QString &msg, bool exibir = false);
    virtual void GerarErro(const QString &msg, const std::exception *e = nullptr);
    virtual void PrepararServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    // With an integrator: its parameters "versaoDados" and "cUF".
    virtual void DefinirParamsIntegrador();
    bool UsaIntegrador() const;
    virtual void MontarEnvelopeSoap();
    virtual void GravarEnvio();
    virtual void Transmitir();
    virtual bool TratarResposta();
    virtual void GravarResposta();
    virtual void EncerrarServico() {}
    virtual void VerificarRetornoVazio();
    virtual QString RaizWsdl() const;
    virtual QString MontarMsgLog() { return {}; }
    virtual QString MontarMsgErro(const std::exception *) { return {}; }
    virtual QString MontarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString MontarUFSoap();
    virtual QString PrefixoArquivo() const;
    // The component's writer options for a request's writer: the alert template in use, the removal of
    // accents and of surplus blanks, the indentation and the text put in place of a line break.
    void AplicarOpcoesGerador(TGeradorOpcoes &opcoes) const;

    // The content of the first of the answer's elements of those local names (any prefix) that is
    // present and not empty: the text of an element holding text, else the markup of its children. The
    // names compare as `nomes` says.
    QString ExtrairResultado(const QStringList &elementos,
                             Qt::CaseSensitivity nomes = Qt::CaseSensitive) const;

    TFscDFe &m_owner;
    TConfiguracoes &m_conf;
};

} // namespace tavil::fiscal
