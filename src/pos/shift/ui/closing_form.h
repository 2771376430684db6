#pragma once

#include <map>

#include <QDateTime>
#include <QString>

#include "pos/shift/closing_process.h"
#include "pos/shift/totais_fechamento.h"
#include "shared/routines/ui/padrao_cfe.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Fechamento de Caixa": the register's open movement with its amounts per payment form, what the general
// cash book already has, the drawer's total and the general cash's; F3 closes the movement and posts its
// result in one transaction (closing_process.h), committed before the success message and the voucher
// question. A click on a voucher's caption switches it off (its total goes to "Desconsiderados") and back.
// "Imprimir Caixa Por Data" reprints the voucher of any past closing after a supervisor's password. In a
// blind closing the count dialog drives it (ProcShow, the counts, btnOkClick) and, when
// NFCE_MOSTRAR_CAIXA_CEGAS is "S", shows it afterwards with the counts and their differences.
class TFormFechamentoDeCaixa : public shared::TFormPadraoCFe
{
public:
    // `idFuncionario`, `nomeFuncionario`: the logged-in employee; `arquivoEstacao`: the station settings
    // file.
    TFormFechamentoDeCaixa(platform::db::Connection &conexao, int idFuncionario,
                           const QString &nomeFuncionario, int iCaixaCons, const QString &arquivoEstacao,
                           QWidget *parent = nullptr);

    bool EhNFCe = false;
    bool bMostraTela = false;
    bool bImprimir = false;
    int iPDVMov = 0;
    int iPDVMovCego = 0;
    TContagemCega contagem;

    void ProcShow();
    void CalculaFechamento(int caixaOuMovimento);
    void btnOkClick();
    void ImprimeFechamento(int movimento);
    void LimpaValores();
    void btnImprimirPorDataClick();
    void btnInfoClick();
    // A voucher's caption clicked: switched off or back on, and the amounts again.
    void AlternaForma(TFormaFechamento forma);

    const TTotaisFechamento &Totais() const { return m_totais; }
    bool bCaixaCego() const { return m_caixaCego; }
    const QString &sJaLancados() const { return m_jaLancados; }

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Linha
    {
        QWidget *linha = nullptr;
        QLabel *legenda = nullptr;
        QLabel *valor = nullptr;
    };
    void criaTela();
    Linha criaLinha(QWidget *dono, const QString &nome, const QString &legenda);
    void preencheTela();
    void preencheCega();
    bool processa();
    void sucesso();

    platform::db::Connection &m_conexao;
    int iCaixa;
    int m_idFuncionario;
    QString m_nomeFuncionario, m_arquivoEstacao;
    int iIDCaixa = 0;
    QDateTime dDataCaixa;
    bool bPorPeriodo = false;
    bool m_caixaCego = false;
    bool m_mostraCegas = false;
    bool m_imprimeCegas = false;
    TOpcoesFechamento m_opcoes;
    TTotaisFechamento m_totais;
    QString m_jaLancados;

    std::map<TFormaFechamento, Linha> m_formas;
    std::map<QString, Linha> m_resumo;
    QLineEdit *EditTotalCaixa = nullptr, *EditTotalCaixaGeral = nullptr;
    QLabel *lblInfoNaoTransmitidas = nullptr, *lblAvisoOutros = nullptr;
    QGroupBox *gbCego = nullptr;
    std::map<QString, QLabel *> m_cegas;
    QPushButton *btnImprimirPorData = nullptr, *btnInfo = nullptr;
};

} // namespace tavil::pos
