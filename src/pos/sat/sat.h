#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "pos/sat/cfe.h"
#include "pos/sat/cfe_canc.h"
#include "pos/sat/rede.h"
#include "pos/sat/sat_driver.h"
#include "pos/sat/sat_tipos.h"

namespace tavil::fiscal {
class TFscIntegrador;
}

// The one object through which the point of sale reaches its SAT device or MF-e: settings, the current
// CF-e and cancellation, the parsed answer and status, one driver, and the command frame every SAT
// function runs in (session number, log, refusal while a command is under way, code page, answer parsed,
// session checked and queried again, returned documents decoded and filed).
namespace tavil::pos::sat {

class TFscSATExtratoClass;
class TZAVoRaza;
struct TChamadaPendente;

class TFscSAT
{
public:
    TFscSAT();
    ~TFscSAT();
    TFscSAT(const TFscSAT &) = delete;
    TFscSAT &operator=(const TFscSAT &) = delete;

    // ---- settings
    TFscSATModelo Modelo() const { return m_modelo; }
    void setModelo(TFscSATModelo modelo);
    const QString &NomeDLL() const { return m_nomeDLL; }
    // Trimmed; a value that names no file (empty, or ending with a separator) gets "libsat.so".
    void setNomeDLL(const QString &nome);
    // The log file (empty: none); created readable by its owner only.
    QString ArqLOG;
    bool ValidarNumeroSessaoResposta = false;
    int NumeroTentativasValidarSessao = 1;
    // How long a library call is waited for before the command ends with no answer (the component then
    // stays busy until the library returns).
    std::chrono::milliseconds TempoLimiteResposta = std::chrono::minutes(10);
    TFscSATConfig Config;
    TFscSATConfigArquivos ConfigArquivos;
    TRede Rede;
    TFscSATExtratoClass *Extrato() const { return m_extrato; }
    void setExtrato(TFscSATExtratoClass *extrato);
    // Links kept by the caller (they must outlive their use here).
    TZAVoRaza *MAIL = nullptr;
    fiscal::TFscIntegrador *Integrador() const { return m_integrador; }
    void setIntegrador(fiscal::TFscIntegrador *integrador) { m_integrador = integrador; }
    // The local time of sent-file names (tests fix it).
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };

    // ---- events
    std::function<void(QByteArray &Chave)> OnGetcodigoDeAtivacao;
    std::function<void(QByteArray &Chave)> OnGetsignAC;
    std::function<void(int &NumeroSessao)> OnGetNumeroSessao;
    std::function<void(const QString &ALogLine, bool &Tratado)> OnGravarLog;
    std::function<void(TFscSAT &Sender)> OnAguardandoRespostaChange;
    std::function<void(int ACod, const QString &AMensagem)> OnMensagemSEFAZ;
    std::function<void(QString &APath, const QString &ACNPJ, platform::TDateTime AData)> OnCalcPath;
    std::function<void(const QString &ADados, QString &ARetorno)> OnEnviarDadosVenda, OnCancelarUltimaVenda,
        OnConsultarNumeroSessao;
    std::function<void(QString &ARetorno)> OnConsultaStatusOperacional, OnConsultarSAT, OnExtrairLogs,
        OnConsultarUltimaSessaoFiscal;

    // ---- state
    TFscSATClass &SAT() const { return *m_sat; }
    bool Inicializado() const { return m_inicializado; }
    void setInicializado(bool valor) { valor ? Inicializar() : DesInicializar(); }
    QString ModeloStr() const { return m_sat->ModeloStr(); }
    int numeroSessao() const { return m_numeroSessao; }
    bool AguardandoResposta() const { return m_aguardando; }
    const QString &RespostaComando() const { return m_respostaComando; }
    TFscSATResposta Resposta;
    TFscSATStatus Status;
    fscCFe::TCFe CFe;
    fscCFeCanc::TCFeCanc CFeCanc;
    fscCFe::TLoteCFeCollection LoteCFe;
    fscCFeCanc::TLoteCFeCancCollection LoteCFeCanc;
    QString PrefixoCFe = QStringLiteral("CFe");
    QByteArray codigoDeAtivacao() const;
    QByteArray signAC() const;

    // ---- life
    void Inicializar();
    void DesInicializar();

    // ---- command frame
    int GerarnumeroSessao();
    void IniciaComando();
    QString FinalizaComando(const QString &AResult);
    void DoLog(const QString &AString);
    // Takes a late library answer when it has come back (logged and parsed; the component is free
    // again). Run by itself through the event loop and at the start of every command.
    void VerificarRespostaAtrasada();

    void InicializaCFe(fscCFe::TCFe *ACFe = nullptr);
    void CFe2CFeCanc();

    // ---- the SAT functions, each answering the device's text (empty when the wait ran out)
    QString AssociarAssinatura(const QString &CNPJvalue, const QString &assinaturaCNPJs);
    QString AtivarSAT(int subComando, const QString &CNPJ, int cUF);
    QString AtualizarSoftwareSAT();
    QString BloquearSAT();
    QString CancelarUltimaVenda();
    QString CancelarUltimaVenda(const QString &chave, const QString &dadosCancelamento);
    QString ComunicarCertificadoICPBRASIL(const QString &certificado);
    QString ConfigurarInterfaceDeRede(const QString &dadosConfiguracao = QString());
    QString ConsultarNumeroSessao(int cNumeroDeSessao);
    QString ConsultarUltimaSessaoFiscal();
    QString ConsultarSAT();
    QString ConsultarStatusOperacional();
    QString DesbloquearSAT();
    QString EnviarDadosVenda();
    QString EnviarDadosVenda(const QString &dadosVenda);
    QString TesteFimAFim(const QString &dadosVenda);
    QString TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia, int opcao,
                                   const QString &novoCodigo);
    void ExtrairLogs(QByteArray &AStream);
    void ExtrairLogs(QStringList &AStringList);
    void ExtrairLogs(const QString &NomeArquivo);

    void DecodificaRetorno6000();
    void DecodificaRetorno7000();
    QString CalcCFeNomeArq(const QString &Pasta, const QString &NomeArquivo = QString(),
                           const QString &Sufixo = QString(),
                           const QString &Extensao = QStringLiteral(".xml"));
    QString CalcCFeCancNomeArq(const QString &Pasta, const QString &NomeArquivo = QString(),
                               const QString &Sufixo = QString(),
                               const QString &Extensao = QStringLiteral(".xml"));
    double VerificarVersaoSAT(double VersaoLayout = 0);
    bool ValidarDadosVenda(const QString &dadosVenda, QString &msgErro);
    QString GetNomeModeloCFe() const { return PrefixoCFe; }

    // ---- batches, e-mail, INI and receipts
    bool LerLoteCFe(const QString &AFileName, bool AGravarXml = false);
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QString &NomeArq,
                     const QStringList *sMensagem, const QStringList *sCC, const QStringList *Anexos,
                     const QByteArray *StreamCFe);
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList *sMensagem = nullptr,
                     const QStringList *sCC = nullptr, const QStringList *Anexos = nullptr);
    QString GerarCFeIni();
    void ImprimirExtrato();
    void ImprimirExtratoResumido();
    void ImprimirExtratoCancelamento();

private:
    friend class TFscSATExtratoClass;
    void setAguardando(bool valor, bool comEvento);
    // Opens the frame, gets the answer from the event (when it gives one) or the driver, closes the
    // frame; `dentro` runs inside the frame before the call, `depois` after it. Empty when the wait ran
    // out (the frame then stays open until the late answer comes).
    QString executa(const std::function<QString()> &evento, const std::function<TChamadaSAT()> &driver,
                    const std::function<void()> &dentro = {}, const std::function<void()> &depois = {});
    QString esperaChamada(TChamadaSAT chamada, bool &semResposta);
    QString converteResposta(const QByteArray &bytes) const;
    QByteArray dadosUtf8(const QString &dados) const;
    QString nomeEnvio(const QString &sufixo);
    void lerStatus();
    void gravaArquivo(const QString &arquivo, const QByteArray &bytes);

    TFscSATModelo m_modelo = TFscSATModelo::satNenhum;
    std::unique_ptr<TFscSATClass> m_sat;
    QString m_nomeDLL;
    bool m_inicializado = false;
    bool m_aguardando = false;
    int m_numeroSessao = 0;
    QString m_respostaComando;
    QString m_comandoLog;
    int m_sessaoAVerificar = 0;
    int m_errosSessaoCount = 0;
    TFscSATExtratoClass *m_extrato = nullptr;
    fiscal::TFscIntegrador *m_integrador = nullptr;
    std::shared_ptr<TChamadaPendente> m_atrasada;
    std::shared_ptr<TFscSAT *> m_vida;
};

// The data of a document field of an answer (Base64), bounded; raises EFscSATErro naming the problem.
QByteArray DecodificaDocumentoSAT(const TFscSATResposta &resposta, int campo);

} // namespace tavil::pos::sat
