/*
 * Declares the object through which a host program and the gestores talk to each other. The host
 * sets the event handlers and settings, calls Inicializar and then starts transactions, which go
 * to the current gestor through m_atual. The gestores call back into the same object for messages,
 * pauses and the input block. Answers wait in m_pendentes until ImprimirTransacoesPendentes prints
 * them and settles them by the result, which empties the list. The events are std::function
 * members, and an empty one means not handled.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "shared/payments/tef/tef_gestor.h"

// The TEF component: one gestor per kind of TEF manager (22, in a fixed order; only TEF Dial is driven here,
// the others stay disabled), one current, the TEF operations forwarded to it, the operator and customer
// messages with a minimum display time, the input block, the backup folder, the pending answers and the
// fiscal-printer ("ECF") choreography driven through the host's events.
namespace tavil::shared::tef {

// Texts are trimmed on the way in, so the getters return them without outer blanks. The index is
// the only link between a name and its slot: the getter and setter of a pair must use the same
// number, 0 to 4.
class TFscTEFDIdentificacao
{
public:
    QString NomeAplicacao() const { return m_v[0]; }
    QString VersaoAplicacao() const { return m_v[1]; }
    QString SoftwareHouse() const { return m_v[2]; }
    QString RazaoSocial() const { return m_v[3]; }
    QString RegistroCertificacao() const { return m_v[4]; }
    void SetNomeAplicacao(const QString &v) { m_v[0] = v.trimmed(); }
    void SetVersaoAplicacao(const QString &v) { m_v[1] = v.trimmed(); }
    void SetSoftwareHouse(const QString &v) { m_v[2] = v.trimmed(); }
    void SetRazaoSocial(const QString &v) { m_v[3] = v.trimmed(); }
    void SetRegistroCertificacao(const QString &v) { m_v[4] = v.trimmed(); }

private:
    QString m_v[5];
};

// One group of pending answers: payment index, payment order and their total.
struct TFscTEFDGrupoRespostaPendente
{
    // Together with OrdemPagamento this is the key of the group: answers with the same index but
    // different orders land in different groups.
    QString IndiceFPG_ECF;
    int OrdemPagamento = 0;
    // Sum of ValorTotal over the answers of the group. It is the amount registered as payment and
    // the one given when the linked receipt is opened.
    Currency Total;
};
using TFscTEFDArrayGrupoRespostasPendentes = std::vector<TFscTEFDGrupoRespostaPendente>;

class TFscTEFD
{
public:
    TFscTEFD();
    ~TFscTEFD();
    // Copying is ruled out because the gestores are built with a pointer to their component; a
    // copy would hold gestores that still point at the first one.
    TFscTEFD(const TFscTEFD &) = delete;
    TFscTEFD &operator=(const TFscTEFD &) = delete;

    // --- events of the host
    std::function<void(const QString &arquivo, int segundosTimeOut, bool &interromper)> OnAguardaResp;
    // modalResult comes in as mrNone. For the opmYesNo questions about the printer only mrYes
    // counts as consent, so a handler that leaves it untouched has answered no.
    std::function<void(TFscTEFDOperacaoMensagem operacao, const QString &mensagem, int &modalResult)>
        OnExibeMsg;
    std::function<void(const QString &dados)> OnExibeQRCode;
    std::function<void(bool bloqueia, bool &tratado)> OnBloqueiaMouseTeclado;
    std::function<void(bool &tratado)> OnRestauraFocoAplicacao;
    std::function<void(bool &tratado)> OnLimpaTeclado;
    // For the printer events that take a number, retornoECF comes in as -1, which stands for not
    // handled. 0 reports a failure and 1 or more success. The first two raise EFscTEFDECF, so a
    // handler must set a positive number for the work to go on.
    std::function<void(TFscTEFDOperacaoECF operacao, TFscTEFDResp &resp, int &retornoECF)> OnComandaECF;
    // Optional: without it ECFSubtotaliza sends opeSubTotalizaCupom through OnComandaECF, which
    // does not carry the amount.
    std::function<void(Currency descAcres, int &retornoECF)> OnComandaECFSubtotaliza;
    // Needed while AutoEfetuarPagamento is off, because FinalizarCupom then registers the payments
    // through it and ECFPagamento raises when it is absent.
    std::function<void(const QString &indiceECF, Currency valor, int &retornoECF)> OnComandaECFPagamento;
    std::function<void(const QString &coo, const QString &indiceECF, Currency valor, int &retornoECF)>
        OnComandaECFAbreVinculado;
    std::function<void(TFscTEFDTipoRelatorio tipo, int via, const QStringList &imagem, int &retornoECF)>
        OnComandaECFImprimeVia;
    // The answer is a text and must not stay empty, since InfoECFAsString goes on asking until it
    // gets one or the operator gives up after an error.
    std::function<void(TFscTEFDInfoECF operacao, QString &retornoECF)> OnInfoECF;
    std::function<void(TFscTEFDReq &req)> OnAntesFinalizarRequisicao;
    // Called with the list still filled, before it is cleared, so the handler can read the
    // confirmed answers.
    std::function<void(TFscTEFDRespostasPendentes &pendentes)> OnDepoisConfirmarTransacoes;
    std::function<void(TFscTEFDResp &pendente)> OnAntesCancelarTransacao;
    std::function<void(TFscTEFDRespostasPendentes &pendentes)> OnDepoisCancelarTransacoes;
    std::function<void(TFscTEFDReqEstado estado)> OnMudaEstadoReq;
    std::function<void(TFscTEFDRespEstado estado)> OnMudaEstadoResp;
    std::function<void(TFscTEFDTipo gp, const QString &linha, bool &tratado)> OnGravarLog;
    // Starts the client program (default: QProcess::startDetached, no shell). Answers whether it started.
    std::function<bool(const QString &programa)> IniciaPrograma;

    // --- properties
    TFscTEFDIdentificacao Identificacao;
    bool MultiplosCartoes() const { return m_multiplosCartoes; }
    void SetMultiplosCartoes(bool v);
    int NumeroMaximoCartoes() const { return m_numeroMaximoCartoes; }
    void SetNumeroMaximoCartoes(int v) { m_numeroMaximoCartoes = v > 0 ? v : 0; }
    bool AutoAtivarGP() const { return m_autoAtivarGP; }
    void SetAutoAtivarGP(bool v);
    bool ExibirMsgAutenticacao = true;
    // When on, FinalizarCupom does not register the payment groups itself and goes on to the
    // subtotal check and the closing.
    bool AutoEfetuarPagamento() const { return m_autoEfetuarPagamento; }
    void SetAutoEfetuarPagamento(bool v);
    bool AutoFinalizarCupom() const { return m_autoFinalizarCupom; }
    void SetAutoFinalizarCupom(bool v);
    int NumVias() const { return m_numVias; }
    void SetNumVias(int v);
    bool ImprimirViaClienteReduzida = false;
    int EsperaSTS() const { return m_esperaSTS; }
    void SetEsperaSTS(int v);
    int EsperaSleep() const { return m_esperaSleep; }
    void SetEsperaSleep(int v);
    // In whole seconds, whereas EsperaSleep is in milliseconds. With 0 there is no wait.
    int EsperaMinimaMensagemFinal = 5;
    // Not const, because the first call stores the default path.
    QString PathBackup();
    void SetPathBackup(const QString &v);
    QString ArqLOG() const { return m_arqLOG; }
    void SetArqLOG(const QString &v);
    // Sends answers with the header CHQ to the managerial report: FinalizarCupom gives them order
    // 999, and printing treats orders above 998 as managerial.
    bool CHQEmGerencial = false;
    Currency TrocoMaximo;
    bool SuportaSaque = true;
    bool SuportaDesconto = true;
    // When on, ImprimirTransacoesPendentes confirms before it prints, so a failed print no longer
    // leads to cancelling the transactions.
    bool ConfirmarAntesDosComprovantes = false;

    // Borrowed from m_gestores; do not delete it or keep it longer than the component.
    TFscTEFDClass *TEFDial() const { return m_dial; }
    TFscTEFDClass *Gestor(TFscTEFDTipo tipo) const;
    const std::vector<std::unique_ptr<TFscTEFDClass>> &Gestores() const { return m_gestores; }

    TFscTEFDTipo GPAtual() const { return m_gpAtual; }
    void SetGPAtual(TFscTEFDTipo tipo);
    bool TecladoBloqueado() const { return m_tecladoBloqueado; }
    // Can differ from GPAtual: after SetGPAtual(gpNenhum) it still refers to the gestor selected
    // before.
    TFscTEFDClass &TEF() const { return *m_atual; }
    TFscTEFDReq &Req() const { return m_atual->Req(); }
    TFscTEFDResp &Resp() const { return m_atual->Resp(); }
    bool AguardandoResposta() const { return m_atual->AguardandoResposta(); }
    TFscTEFDRespostasPendentes &RespostasPendentes() { return m_pendentes; }
    // The file names are asked only of a gestor whose EhTXT is true. For the others these five
    // getters give an empty text, so the caller need not test the kind.
    QString ArqTemp() const { return m_atual->EhTXT() ? m_atual->ArqTemp() : QString(); }
    QString ArqReq() const { return m_atual->EhTXT() ? m_atual->ArqReq() : QString(); }
    QString ArqSTS() const { return m_atual->EhTXT() ? m_atual->ArqSTS() : QString(); }
    QString ArqResp() const { return m_atual->EhTXT() ? m_atual->ArqResp() : QString(); }
    QString GPExeName() const { return m_atual->EhTXT() ? m_atual->GPExeName() : QString(); }
    TFscTEFDReqEstado EstadoReq() const { return m_estadoReq; }
    void SetEstadoReq(TFscTEFDReqEstado e);
    TFscTEFDRespEstado EstadoResp() const { return m_estadoResp; }
    void SetEstadoResp(TFscTEFDRespEstado e);

    // --- life cycle
    void Inicializar(TFscTEFDTipo gp = gpNenhum);
    void DesInicializar(TFscTEFDTipo gp = gpNenhum);
    bool Inicializado(TFscTEFDTipo gp = gpNenhum);
    void AtivarGP(TFscTEFDTipo gp = gpNenhum);
    void ATV(TFscTEFDTipo gp = gpNenhum);
    bool ADM(TFscTEFDTipo gp = gpNenhum);

    // --- transactions, forwarded to the current gestor
    bool CRT(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado = QString(),
             int moeda = 0);
    bool CHQ(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
             const QString &cmc7, QChar tipoPessoa, const QString &documentoPessoa, TDateTime dataCheque,
             const QString &banco, const QString &agencia, const QString &agenciaDC, const QString &conta,
             const QString &contaDC, const QString &cheque, const QString &chequeDC,
             const QString &compensacao);
    bool CNC(const QString &rede, const QString &nsu, TDateTime dataHoraTransacao, Currency valor,
             const QString &codigoAutorizacaoTransacao = QString());
    void CNF(const QString &rede, const QString &nsu, const QString &finalizacao,
             const QString &documentoVinculado = QString());
    void NCN(const QString &rede, const QString &nsu, const QString &finalizacao, Currency valor = 0,
             const QString &documentoVinculado = QString());
    bool PRE(Currency valor, const QString &documentoVinculado = QString(), int moeda = 0);
    bool CDP(const QString &entidadeCliente, QString &resposta);
    void ExibirMensagemPinPad(const QString &msgPinPad);

    // --- services of the gestores
    int DoExibeMsg(TFscTEFDOperacaoMensagem operacao, const QString &mensagem,
                   bool manterTempoMinimo = false);
    void DoExibeQRCode(const QString &dados);
    void BloquearMouseTeclado(bool bloqueia);
    void LimparTeclado();
    void RestaurarFocoAplicacao();
    // Waits until EsperaMinimaMensagemFinal seconds passed since `inicioMs` (of Relogio()).
    void AguardarTempoMinimoDeExibicao(qint64 inicioMs);
    // The component's clock in milliseconds (a monotonic clock; tests install one of their own).
    static qint64 Relogio();
    static std::function<qint64()> DefineRelogio(std::function<qint64()> relogio);
    // EsperaSleep-like pause through the sleeper, with the application's messages processed.
    void Pausa(int ms);

    // --- pending answers and the fiscal printer
    void CancelarTransacoesPendentes();
    // With false the confirmations are sent but the files and the list stay, so the receipts can
    // still be printed from them.
    void ConfirmarTransacoesPendentes(bool apagarRespostasPendentes = true);
    void ApagarRespostasPendentes();
    void ImprimirTransacoesPendentes();
    void AgruparRespostasPendentes(TFscTEFDArrayGrupoRespostasPendentes &grupo);
    // With false the block on mouse and keyboard is left on after a normal return, for a caller
    // that goes on working under it.
    void FinalizarCupom(bool desbloquearMouseTecladoNoTermino = true);
    int ComandarECF(TFscTEFDOperacaoECF operacao);
    int ECFSubtotaliza(Currency descAcres);
    int ECFPagamento(const QString &indice, Currency valor);
    int ECFAbreVinculado(const QString &coo, const QString &indice, Currency valor);
    int ECFImprimeVia(TFscTEFDTipoRelatorio tipoRelatorio, int via, const QStringList &imagemComprovante);
    QString InfoECFAsString(TFscTEFDInfoECF operacao);
    // Marks a conversion that failed with no default given. InfoECFAsValor raises when the rounded
    // value equals it, so passing another default is how a caller avoids the error.
    static constexpr int kValorPadraoInfo = -98787158;
    Currency InfoECFAsValor(TFscTEFDInfoECF operacao, int defaultValue = kValorPadraoInfo);
    QChar EstadoECF();

    // Deletes a file; raises EFscTEFArquivo "Erro ao apagar o arquivo:\r\n<name>" when it remains.
    static void ApagarArquivoConferido(const QString &arquivo);
    // The number of a text as the fiscal-printer answers give it ("1.234,56" and "1,234.56").
    static bool LeNumeroECF(const QString &texto, Currency &valor);

private:
    // The line goes through the current gestor, so the selection at that moment decides which one
    // writes it.
    void GravaLog(const QString &texto);
    // Answers true once the whole list has been printed; a printer failure leaves as EFscTEFDECF
    // instead. msgAutenticacao goes in and out, so a note not yet shown survives a failed attempt.
    bool ImprimirTentativa(bool gerencial, const TFscTEFDArrayGrupoRespostasPendentes &grupos,
                           QString &msgAutenticacao);
    void LiberaECF(bool finalizar);

    // Owns the gestores. It is filled in the constructor alone, so m_atual and m_dial, which point
    // to its objects, stay good for the life of the component.
    std::vector<std::unique_ptr<TFscTEFDClass>> m_gestores;
    TFscTEFDClass *m_atual = nullptr;
    TFscTEFDClass *m_dial = nullptr;
    TFscTEFDTipo m_gpAtual = gpNenhum;
    TFscTEFDRespostasPendentes m_pendentes;
    bool m_multiplosCartoes = false, m_autoAtivarGP = true, m_autoEfetuarPagamento = false,
         m_autoFinalizarCupom = true, m_tecladoBloqueado = false;
    int m_numeroMaximoCartoes = 0, m_numVias = 2, m_esperaSTS = 7, m_esperaSleep = 250;
    QString m_pathBackup, m_arqLOG;
    TFscTEFDReqEstado m_estadoReq = reqNenhum;
    TFscTEFDRespEstado m_estadoResp = respNenhum;
    qint64 m_inicioMsgOperador = 0, m_inicioMsgCliente = 0; // Relogio() + 1 when kept, 0 when none
};

} // namespace tavil::shared::tef
