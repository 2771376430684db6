#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/payments/acquirer/ui/pos_stone_progress.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/pagamento_pos_regras.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::pos {

// What the acquirer's order road gave back.
struct TResultadoVendaStone
{
    bool ok = false;
    std::unique_ptr<acquirer::TLstDados_Stone2_0> dados;
    bool infManual = false;
};

// "Venda - POS": one card payment made on a card machine not driven by TEF — typed by the cashier ("POS"),
// sent to the acquirer's terminal ("STONE") or to the POS-terminal server ("Daxo"). OK (F3) closes with
// Accepted only when every check passed; Esc, "ESC - Sair" and the close label cancel. Nothing is written
// to the database. The back-office build (`bRetaguarda`) has no acquirer order road and sends model 55.
class TFormPagamentoCartaoPOS : public TFormPadraoCFe
{
public:
    explicit TFormPagamentoCartaoPOS(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormPagamentoCartaoPOS() override;

    // --- inputs, set before showing
    QString sOperacao, sParcela, sBandeira, sAdministradora, sNumAut, sPortador;
    QString sTipoTransacaoCartao = QStringLiteral("POS");
    platform::dataset::ClientDataSet *cdsBandeiras = nullptr;       // ID_BANDEIRA, DESCRICAO
    platform::dataset::ClientDataSet *cdsAdministradoras = nullptr; // ID_ADMINISTRADORA, DESCRICAO
    QString sNomeCliente, sEmailCliente, sCpfCnpjCliente;           // the buyer (empty: none)
    int iIdNFVendaNFSe = 0;
    QString sArqIni;
    QString sNome_Doc;
    const TListaConfigDaxo *qryDaxo = nullptr;
    platform::Currency cValor;
    bool bEntrada = false;
    bool bAceitarPIX = false;
    bool bExibeParcelamento = true;
    bool bObrigaNumAut = false;
    bool Stone2_0_ImprimeDocPOS = false;
    bool bHabilitaTouch = false; // an on-screen numeric keypad beside the fields
    // What the sale screen knows: the till, the installation serial, the emitter's CNPJ, the document kind.
    int iCaixa = 0;
    QString sSerialInstalacao, sCNPJEmitente;
    bool bEmiteSAT = false;
    // The sale id the caller reserved; it goes as the Daxo order's SaleNumber and docId. With none (0) the
    // order carries the id the sale being closed will take: the sale key generator's value plus one.
    int iIdVenda = 0;
    bool bRetaguarda = false;
    // The acquirer order road (by default TfrmPOSStoneProgress on the main connection).
    std::function<TResultadoVendaStone(const acquirer::TPreTransacao_Pag &,
                                       acquirer::TStone2_0_TipoIntegracao, bool)>
        RealizaVendaStone;
    // The pre-dated date prompt (by default TFInformaValor); false when left without OK.
    std::function<bool(QDate &)> InformaDataPreDatado;
    std::function<QDate()> Hoje;
    std::function<QDateTime()> Agora;

    // --- results
    int ID_Bandeira = 0, ID_Administradora = 0, ID_Parcela = 0, ID_Portador = 0;
    QDate Daxo_Dt_Debito_PreDatado;
    std::unique_ptr<acquirer::TLstDados_Stone2_0> Dados_Stone2_0;
    int Qtde_Transacoes = 1;
    bool POS_Stone_InfManual = false;

    void setTransacao_POSStone2_0(int indice);
    int NumeroParcelas() const;
    void CarregaParcelas(const QString &operacao);
    void MostraParceladoCom();
    void FiltraOperacoesIntegradora();
    void btnOkClick();

    QComboBox *cbOperacao, *cbParcelas, *cbBandeira, *cbAdministradora, *cbPortador;
    QLineEdit *edtNumAut, *edt_POSSerial, *edtStoneID;
    // The caller's card counter ("Cartão 1/2") and amount; a row above the fields while either has a text.
    QLabel *lbCartaoNum, *lbCartaoValor;
    QLabel *lbOperacao, *lbParcelas, *lbBandeira, *lbAdministradora, *lbNumAut, *lbPortador, *lbPOSSerial,
        *lbStoneID, *lbParceladoCom;
    QCheckBox *chkDebito_PreDat;
    QWidget *pnlTeclado; // the keypad: "0".."9", "," and "<" type into the focused edit

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shared::pos::TAcoesCartao Acoes();

private:
    // Selects the item equal (trimmed, case-insensitive) to `texto`; false when missing.
    static bool Seleciona(QComboBox *caixa, const QString &texto);
    void FormShow();
    // Lists the plans in the plan box, selects the first and runs the "Parcelado com" rule.
    void PreencheParcelas(TParcelas parcelas);
    void cbOperacaoChange();
    void cbAdministradoraChange();
    void Posiciona();
    void Lembra() const;
    QString Lembrado(const QString &chave) const;
    bool Recusa(const QString &texto, QWidget *campo);
    bool ConfirmaStone();
    bool ConfirmaDaxo();
    const TParcela *PlanoSelecionado() const;
    const TConfigDaxoPOS *TerminalDaxo() const;
    bool StoneListagem() const;
    bool StoneDireto() const;
    void Resultados();

    platform::db::Connection &m_conexao;
    TModoPOS m_modo = TModoPOS::POS;
    TParcelas m_parcelas;
    QString m_titulo;
    bool m_confirmando = false;
};

} // namespace tavil::shared::pos
