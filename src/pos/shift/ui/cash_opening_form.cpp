/*
 * Asks for a register's opening amount and passes it to TPdv::aberturaCaixa. The constructor may
 * first run the exchange rates dialog. The caller fills in iCaixa and idFuncionario after
 * construction and before the confirmation, because btnOkClick() reads them at that moment.
 */
#include "pos/shift/ui/cash_opening_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "pos/shift/exchange_rates.h"
#include "pos/shift/ui/exchange_rates_form.h"
#include "pos/shift/ui/money_edit.h"
#include "pos/station/pdv.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TFormAberturaCaixa::TFormAberturaCaixa(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    // This modal dialog runs inside the constructor, which does not return until it is closed. Its
    // result is not looked at, so cancelling it does not stop the opening.
    if (SolicitaCotacoesNaAbertura(conexao)) {
        TfrmCotacoes cotacoes(conexao, parentWidget());
        cotacoes.exec();
    }
    setObjectName(QStringLiteral("FormAberturaCaixa"));
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    setFixedSize(404, 219);
    auto *texto = new QLabel(QStringLiteral("Informe o valor inicial para abertura do caixa:"), this);
    texto->setGeometry(16, 52, 372, 22);
    KvDBVlrAbertura = new TEditValorCaixa(9, this);
    KvDBVlrAbertura->setObjectName(QStringLiteral("KvDBVlrAbertura"));
    KvDBVlrAbertura->setGeometry(16, 80, 372, 46);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setText(QStringLiteral("F3 - Gravar"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    setTabOrder(KvDBVlrAbertura, btnOk);
    setTabOrder(btnOk, btnSair);
    connect(KvDBVlrAbertura, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(btnOk, &QPushButton::clicked, this, &TFormAberturaCaixa::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    KvDBVlrAbertura->setFocus();
    KvDBVlrAbertura->selectAll();
}

void TFormAberturaCaixa::btnOkClick()
{
    platform::Currency valor;
    // The limit itself is accepted: 999.999,00 passes and 999.999,01 is refused. A refusal returns
    // before anything is sent to TPdv.
    if (!LeValorDigitado(KvDBVlrAbertura->text(), &valor) || valor > kValorMaximo) {
        shared::MostraMensagem(QStringLiteral("Valor inválido, verifique."),
                               platform::MessageKind::Information);
        KvDBVlrAbertura->setFocus();
        return;
    }
    bool ok = false;
    // " 12 " gives employee 12, while an empty or non-numeric text gives 0.
    const int funcionario = idFuncionario.trimmed().toInt(&ok);
    TPdv::aberturaCaixa(iCaixa, valor, ok ? funcionario : 0, &m_conexao);
    accept();
}

void TFormAberturaCaixa::keyPressEvent(QKeyEvent *evento)
{
    // Handled before the base class, so F3 runs the same path as the button.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
