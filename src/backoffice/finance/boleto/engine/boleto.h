#pragma once

#include <functional>
#include <memory>

#include <QIODevice>
#include <QString>

#include "backoffice/finance/boleto/engine/boleto_enums.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/lista_objetos.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/retorno_ws.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

// The boleto component the back office drives: the bank with its layout, the assignor, the titles and
// the configuration of the bank-interface exchanges. It writes CNAB 400 and 240 remittance files and
// hands titles to the engine's web-service dispatcher. Plain ownership: every part lives as long as the
// component.
namespace tavil::backoffice::boleto {

using TListadeBoletos = TListaObjetos<TFscTitulo>;

// Where and how much the bank-interface exchanges are logged.
struct TFscArquivos
{
    TNivelLog LogNivel = TNivelLog::logNenhum;
    QString PathGravarRegistro;
    std::function<void(const QString &linha, bool &tratado)> OnGravarLog;
    QString NomeArquivoLog;
};

struct TFscDataPeriodo
{
    platform::TDateTime DataInicio;
    platform::TDateTime DataFinal;
};

// The filter of list queries (this system makes none; kept for the bank interfaces).
struct TFscBoletoWSFiltroConsulta
{
    int contaCaucao = 0;
    QString cnpjCpfPagador;
    TFscDataPeriodo dataVencimento, dataRegistro, dataMovimento;
    TFscIndicadorSituacaoBoleto indicadorSituacao = TFscIndicadorSituacaoBoleto::isbNenhum;
    int codigoEstadoTituloCobranca = 0;
    TFscIndicadorBoletoVencido boletoVencido = TFscIndicadorBoletoVencido::ibvNenhum;
    long double indiceContinuidade = 0;
    int modalidadeCobranca = 0, carteira = 0, carteiraVariacao = 0;
};

// The settings of the bank-interface exchanges. A certificate or key is either a file or its PEM text:
// assigning the text empties the file name.
class TFscWebService
{
public:
    virtual ~TFscWebService() = default;

    fiscal::TfscTipoAmbiente Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    TOperacao Operacao = TOperacao::tpInclui;
    QString VersaoDF = QStringLiteral("1.2");
    TFscBoletoWSFiltroConsulta Filtro;
    QString ArquivoCRT;
    QString ArquivoKEY;
    int TimeOut = 5000; // milliseconds
    // The proxy of the exchanges (empty host: none).
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;

    const QByteArray &ChavePrivada() const { return m_chavePrivada; }
    void SetChavePrivada(const QByteArray &pem);
    const QByteArray &Certificado() const { return m_certificado; }
    void SetCertificado(const QByteArray &pem);

    // Registers or looks up the titles; the base is not a bank interface.
    virtual bool Enviar();

private:
    QByteArray m_chavePrivada;
    QByteArray m_certificado;
};

struct TConfiguracoes
{
    TFscArquivos Arquivos;
    TFscWebService WebService;
};

// The engine's web-service dispatcher, as TFscBoleto::Enviar sees it: it sends one request per title and
// reads each answer into the title's RetornoWeb. `RetornoBanco` is its answer reader's code and message,
// when it has a reader.
class TBoletoWSEnvio
{
public:
    virtual ~TBoletoWSEnvio() = default;
    virtual bool Enviar() = 0;
    // False when the dispatcher has no answer reader.
    virtual bool TemRetornoBanco() const { return false; }
    virtual int CodRetorno() const { return 0; }
    virtual QString Msg() const { return QString(); }
};
using TFabricaBoletoWS = std::function<std::unique_ptr<TBoletoWSEnvio>(TFscBoleto &)>;
// Installs the web-service dispatcher (the bank-interface target does it once); without one, Enviar uses
// the configuration's base, which is not a bank interface.
void InstalaBoletoWS(TFabricaBoletoWS fabrica);

class TFscBoleto
{
public:
    TFscBoleto();
    ~TFscBoleto();
    TFscBoleto(const TFscBoleto &) = delete;
    TFscBoleto &operator=(const TFscBoleto &) = delete;

    TFscBanco &Banco() { return *m_banco; }
    const TFscBanco &Banco() const { return *m_banco; }
    TFscCedente &Cedente() { return *m_cedente; }
    const TFscCedente &Cedente() const { return *m_cedente; }
    TConfiguracoes &Configuracoes() { return m_configuracoes; }
    TListadeBoletos &ListadeBoletos() { return m_titulos; }
    const TListadeBoletos &ListadeBoletos() const { return m_titulos; }
    TListaFscBoletoRetornoWS &ListaConsultaRetornoWeb() { return m_consultas; }

    QString DirArqRemessa;
    TFscLayoutRemessa LayoutRemessa = TFscLayoutRemessa::c400;
    QString NomeArqRemessa;
    int NumeroArquivo = 0;
    platform::TDateTime DataArquivo;
    platform::TDateTime DataCreditoLanc; // the credit date some CNAB 240 batch headers carry
    bool RemoveAcentosArqRemessa = false;
    std::function<void(QString &token, platform::TDateTime &validade)> OnAntesAutenticar;
    std::function<void(const QString &token, platform::TDateTime validade)> OnDepoisAutenticar;

    // The clock of "now" (titles' DataProcessamento, CNAB 240 header date and time, the daily file name);
    // the machine clock unless a test sets another.
    std::function<platform::TDateTime()> Relogio;
    platform::TDateTime Agora() const;

    // A new title with its initial values, appended to the list.
    TFscTitulo &CriarTituloNaLista();

    void ChecarDadosObrigatorios();
    void EhObrigatorioNomeBeneficiario();
    void EhObrigatorioConta();
    void EhObrigatorioContaDV();
    void EhObrigatorioAgencia();
    void EhObrigatorioAgenciaDV();

    // Writes the remittance file (through a temporary name, so a failure leaves no file) and returns its
    // path.
    QString GerarRemessa(int NumeroRemessa);
    // Writes the remittance text into `stream` as it is made (a title the layout refuses leaves there what
    // was written before it) and returns the path GerarRemessa would save it under.
    QString GerarRemessaStream(int NumeroRemessa, QIODevice &stream);
    // The remittance's entries as the layout writes them (the header, the records of each title, the
    // trailer) written to `destino` as the file's bytes, each as soon as it is made (CNAB 240; a CNAB 400
    // layout reads the entries before it, so its entries are made first); false when a write failed.
    bool GravaRemessa(int NumeroRemessa, QIODevice &destino);

    bool Enviar();
    int TotalListaRetornoWeb() const { return m_titulos.Count(); }
    TFscBoletoRetornoWS &GetListaRetornoWeb(int Indice) const
    {
        return m_titulos.GetObject(Indice)->RetornoWeb();
    }

private:
    // The path GerarRemessa saves the remittance under (its name, or the next free name of the day).
    QString CaminhoDaRemessa();
    // Freed in the reverse order: the titles, the assignor, the bank, the configuration, the results.
    TListaFscBoletoRetornoWS m_consultas;
    TConfiguracoes m_configuracoes;
    std::unique_ptr<TFscBanco> m_banco;
    std::unique_ptr<TFscCedente> m_cedente;
    TListadeBoletos m_titulos;
};

// The remittance path: DirArqRemessa and a file name joined by the system's folder separator.
QString CaminhoRemessa(const QString &pasta, const QString &nome);

} // namespace tavil::backoffice::boleto
