#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The card-payment driver of both programs for the file-exchange TEF clients TEF Dial ("tefdial") and the
// SiTef client ("sitef"): it writes the request files, reads the answers line by line, confirms (CNF),
// undoes (NCN) or cancels (CNC) each transaction, prints the bound receipt through the host and keeps the
// transactions of the sale in progress in "tef.kv" so that the next start can settle them. The window
// `TFormTEF` (ui/) shows it; everything here runs without widgets, the screen work going through the
// hooks of TGanchosTEF.
namespace tavil::shared::tef {

using platform::Currency;
using platform::TDateTime;

// The result of a card payment (CRT).
struct TResposta_TEF
{
    bool Result = false;
    QString Bandeira, Adm, Portador, Num_Transacao, CodAut_PIX, Cod_Autorizacao, TEF_Bin, TEF_CartaoCodigo;
    Currency TEF_Saque, TEF_Desc_Premia;
    int ID_FormaPag = 0;
    QString Cod_Transacao;
    int Num_Parcelas = 1;
    QString PrimeiraVia, SegundaVia, Finalizacao, Data, Hora, ValorTot;
    TDateTime Dt_Debito_PreDatado;
};

// One card transaction line of "tef.kv".
struct TTransacaoArquivoTEF
{
    QString Rede, NSU, Finaliza, Valor, NumAut, Data, Hora, Ultima, TipoTef;
};

// What the host does on the screen and the printer. Every hook may stay empty (nothing shown, nothing
// blocked); an empty `imprime` prints nothing and counts as printed.
struct TGanchosTEF
{
    std::function<void(const QString &texto)> mostraMensagem; // the wait form's label
    std::function<void(bool mostrar)> mostraEfeito;           // the shield and the wait form
    std::function<void(bool bloquear)> bloqueiaEntrada;       // input grab of the program's windows
    // Prints one copy; `pagina` is what AjustaPaginaRecibo gave. Answers whether it printed.
    std::function<bool(const QString &titulo, const QString &texto, bool mini58mm)> imprime;
    std::function<void(const QString &nsu)> abreComprovante; // the cancel-receipt viewer
    std::function<void()> fechaComprovante;
    // "O cupom TEF foi impresso corretamente?": 0 "Sim", 1 "Não", 2 "Reimprimir". Empty: the message hook's
    // Yes/No/Cancel question.
    std::function<int()> perguntaImpressao;
    // The supervisor password; empty: refused.
    std::function<bool()> senhaSupervisor;
    // The "Confirmar"/"Cancelar" question of a saved but untransmitted document (true: "Confirmar").
    // Empty: the message hook's Yes/No question.
    std::function<bool(const QString &texto)> confirmaDocPendente;
};

// A sale's payment row as the confirmation and the undoing of its TEF transaction read it.
struct TPagamentoTEF
{
    int idForma = 0; // 3 credit, 4 debit
    QString descricao;
    int formaEnvio = 0;      // 1: sent by TEF
    QString tipoTef;         // the TEF client that took it; empty: the one started
    QString portador;        // the network's name
    QString numeroTransacao; // the NSU
    QString finalizacao;
    QString valorTotal;
    QString codigoAutorizacao;
    QString data;
    QString hora;
    bool ultimoCartao = false;
    QString primeiraVia;
    QString segundaVia;
};
using TPagamentosTEF = std::vector<TPagamentoTEF>;

// Whether the sale of a pending transaction was recorded (committed). Installed by the callers; no value
// when it cannot tell, and then the "TEFOK" line decides.
using TResolvedorVendaTEF = std::function<std::optional<bool>(const TTransacaoArquivoTEF &transacao)>;

class TProcessoTEF
{
public:
    TProcessoTEF();

    // --- set-up
    // The database for the emitter's CNPJ and the parameters (may be null: no software-house digits and
    // the reduced receipt on).
    void DefineConexao(platform::db::Connection *conexao) { m_conexao = conexao; }
    TGanchosTEF &Ganchos() { return m_ganchos; }
    static TResolvedorVendaTEF DefineResolvedorVenda(TResolvedorVendaTEF resolvedor);
    // The source of the request identifiers (default: a random number below 10,000,000); answers the
    // previous one, an empty function restores the default.
    static std::function<int()> DefineGeradorIdentificador(std::function<int()> gerador);

    QString TipoTef;
    QString FsArqIni;
    bool Ultimo_Cartao = false;
    bool Imprime_Vinculado = true;
    // The program's file version (its first four characters go to 736-000); empty: the running program's.
    QString VersaoPrograma;

    // --- operations
    void IniciaTEF(const QString &sTipoTef, const QString &sArqIni, bool bMostraMsg);
    void FinalizaTEF();
    bool TEFAtivo();
    TResposta_TEF TransacaoCRT(Currency cValor);
    void TransacaoADM();
    bool TransacaoCNC(const QString &sValorTEF, const QString &sNomeRedeTEF, const QString &sNSUTEF,
                      const QString &sNumAutTEF, const QString &sDataTEF, const QString &sHoraTEF);
    void EnviaCNF(const QString &sNomeRedeTEF, const QString &sNSUTEF, const QString &sFinalizaTEF);
    void EnviaNCN(const QString &sNomeRedeTEF, const QString &sNSUTEF, const QString &sFinalizaTEF);
    bool ImprimeVinculado(const QString &sPrimeiraVia, const QString &sSegundaVia);
    bool Processos_ConfirmarTEF(const TPagamentosTEF &pagamentos);
    void ConfirmaTransacoesClient(const TPagamentosTEF &pagamentos);
    void CancelaTransacoesClient(const TPagamentosTEF &pagamentos);
    // The same over a dataset of payment rows (ID_FORMAPAG, DESCRICAO, CARTAOFORMA_ENVIO, the TEF columns).
    bool Processos_ConfirmarTEF(platform::dataset::ClientDataSet &cdsPagamentos);
    void ConfirmaTransacoesClient(platform::dataset::ClientDataSet &cdsPagamentos);
    void CancelaTransacoesClient(platform::dataset::ClientDataSet &cdsPagamentos);
    static TPagamentosTEF PagamentosTEF(platform::dataset::ClientDataSet &cdsPagamentos);
    bool Confirmar_DocPendente();
    void AdicionaTransacaoArquivoTEF(const QString &sNomeRedeTEF, const QString &sNSUTEF,
                                     const QString &sFinalizaTEF, const QString &sValor,
                                     const QString &sNumAut, const QString &sData, const QString &sHora,
                                     const QString &sUltima, bool bTransmitiu);
    static void DeletaArquivoTransacaoTEF();
    void VerificaTransacoesArquivo(const QString &sArqIni);
    // The folder of "tef.kv" and the NSU receipt files: the folder of tavil_local.ini.
    static QString getPasta();
    void MostraMensagem(const QString &sMensagem);
    void HabilitaCarteirasDigitais();

    // --- exchange folders and files (station settings, section "TEF")
    QString PastaRequisicao() const { return m_pastaReq; }
    QString PastaResposta() const { return m_pastaResp; }
    QString ArquivoRequisicao() const { return m_pastaReq + m_nomeReq; }
    QString ArquivoTemporario() const { return m_pastaReq + m_nomeTmp; }
    QString ArquivoResposta() const { return m_pastaResp + m_nomeReq; }
    QString ArquivoStatus() const { return m_pastaResp + m_nomeSts; }

    // Receipt text split after the count-th CR (LF does not count); the rest is the second copy.
    static void DivideComprovante(const QString &comprovante, int linhas, QString &primeira,
                                  QString &segunda);
    // The card transaction lines of a "tef.kv" text.
    static std::optional<TTransacaoArquivoTEF> LeLinhaTransacao(const QString &linha);
    // The texts ImprimeVinculado prints for one copy.
    static QString TextoVinculado(QString texto, bool mini58mm);

    // How long the answer is awaited before the operator is asked whether to keep waiting.
    static constexpr int kMinutosPerguntaEspera = 5;

    // Whether the current payment row is a card the TEF took (credit, debit or the terminal's PIX, sent by TEF).
    static bool EhTEF(platform::dataset::ClientDataSet &cds);
    static bool EhTEF(const TPagamentoTEF &pagamento);

private:
    void EsperaSegundos(int n);
    void BloqueiaEntrada(bool bloquear);
    void LimpaArquivosTEF();
    int NovoIdentificador();
    void GravaRequisicao(const QStringList &linhas);
    void GravaRequisicaoATV(int id);
    void GravaRequisicaoADM(int id);
    void GravaRequisicaoCRT(int id, const QString &valor);
    void GravaRequisicaoCNC(int id, const QString &valor, const QString &hora, const QString &data,
                            const QString &numAut, const QString &nsu, const QString &rede);
    void GravaRequisicaoConfirmacao(const QString &header, const QString &rede, const QString &nsu,
                                    const QString &finaliza);
    QStringList LinhasDial() const;
    QString LinhaSoftwareHouse();
    bool AguardaStatus();
    bool AguardaResposta(int id);
    QStringList LeResposta() const;
    void ProcessaRespostaCRT(TResposta_TEF &r, Currency valor);
    void ProcessaRespostaADM();
    bool ProcessaRespostaCNC();
    int TipoFormaPagamento(const QString &codTransacao) const;
    int PerguntaImpressao();
    void MostraErro(const QString &texto, int tipo);
    void GravaArquivoLocal(const QString &nome, const QString &texto);
    bool TEFAtivoAteResponder();
    void DefinePastas();

    platform::db::Connection *m_conexao = nullptr;
    TGanchosTEF m_ganchos;
    QString m_pastaReq, m_pastaResp;
    QString m_nomeReq = QStringLiteral("IntPos.001"), m_nomeTmp = QStringLiteral("IntPos.TMP"),
            m_nomeSts = QStringLiteral("IntPos.sts");
    bool m_bloqueado = false;
};

} // namespace tavil::shared::tef
