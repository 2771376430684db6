#pragma once

#include <optional>
#include <vector>

#include "backoffice/finance/bank/bank_accounts.h"
#include "backoffice/finance/bank/reconciliation.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;

namespace tavil::backoffice {

// "Conciliação Bancária": the uncleared movements of the account in use (`iContaEmUso`), the statement
// (date, initial balance = the account's SD_BANCO, final balance) and the difference; "Gravar" only while
// the difference is "R$ 0,00". "Adiar" keeps the work in two files per employee, company and account
// (in `pastaAdiados`, the per-user settings folder by default), deleted only once a save committed.
class TFormConciliacao : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    Q_PROPERTY(int iContaEmUso MEMBER iContaEmUso)
public:
    explicit TFormConciliacao(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int iContaEmUso = 0;
    int idFuncionario = 0; // the logged-in employee unless the opener says
    QString sCNPJEmitente; // digits; the company in use (V_EMITENTE) unless the opener says
    QString pastaAdiados;

    QLineEdit *edtDataExtrato;
    QLineEdit *edtSaldoInicial;
    QLineEdit *edtSaldoFinal;
    QLineEdit *edtUltimaConciliacao;
    QTableWidget *grdMovimentos;
    QLabel *LabelDiferenca;
    QPushButton *BitBtnProcessar; // "Gravar" (the base's OK)
    QPushButton *btnAdiar;
    QProgressBar *ProgressBar;

    enum Coluna { ColEmissao = 0, ColPreDatada, ColHistorico, ColValor, ColCompensado };

    void FormShow() override;
    void btngravarClick() override;
    bool FormCloseQuery() override;

    platform::Currency CalculaDiferenca() const;
    void AtualizaDiferenca();
    virtual void ApagaArquivosAdiados();
    virtual void Adiar();
    void DataExtratoDigitada();
    // A clearing date typed in row `linha` ("" clears it).
    void CompensacaoDigitada(int linha, const QString &texto);
    void MarcaComExtrato(int linha);
    // A title click: the rows ordered by that column.
    void OrdenaPelaColuna(int coluna);
    const std::vector<TMovimentoConciliacao> &Movimentos() const { return m_movs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window that imports a statement builds on these.
    platform::db::Connection &conexao() const;
    void mostraLinha(int linha);
    QString arquivo(const QString &extensao) const;
    void mostraMovimentos(); // every row again, then the difference

    platform::db::Connection *m_conexao;
    std::vector<TMovimentoConciliacao> m_movs;
    std::optional<TContaBancaria> m_conta;
    QDate m_extrato;
    bool m_pronto = false; // after FormShow
};

} // namespace tavil::backoffice
