/*
 * Collects five counted amounts and hands them to a TFormFechamentoDeCaixa, which does the actual
 * closing. Each field is checked and rewritten with two decimals on Enter, on losing the focus and
 * once more on confirmation, so btnOkClick() reads text that is known to parse. The closing form
 * is a local object: it receives the counts and the movement, is prepared by ProcShow() and is
 * then driven through its own btnOkClick(). It is shown afterwards only when the parameter asks
 * for it and iPDVMovCego is not zero.
 */
#include "pos/shift/ui/blind_closing_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "platform/core/format.h"
#include "pos/shift/ui/closing_form.h"
#include "pos/shift/ui/money_edit.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TfrmFechamentoCego::TfrmFechamentoCego(platform::db::Connection &conexao, int idFuncionario,
                                       const QString &nomeFuncionario, int iCaixaCons,
                                       const QString &arquivoEstacao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao), m_idFuncionario(idFuncionario),
      m_nomeFuncionario(nomeFuncionario), m_arquivoEstacao(arquivoEstacao), iCaixa(iCaixaCons)
{
    setObjectName(QStringLiteral("frmFechamentoCego"));
    setWindowTitle(QStringLiteral("Fechamento de caixa"));
    setFixedSize(323, 346);
    auto *texto = new QLabel(QStringLiteral("Informe os Valores para conferência"), this);
    texto->setGeometry(16, 46, 291, 22);
    // Each row holds the address of a member pointer, so the loop can create the edit and store it
    // in its member. Row order sets both the position and the tab order: the first field is at y =
    // 76 and the fifth at 236.
    const struct
    {
        QLineEdit **edit;
        const char *nome;
        const char *rotulo;
    } campos[] = {{&edDinheiro, "edDinheiro", "Dinheiro R$"},
                  {&edCartaoCredito, "edCartaoCredito", "Cartão de crédito"},
                  {&edCartaoDebito, "edCartaoDebito", "Cartão de débito"},
                  {&edPIX, "edPIX", "PIX"},
                  {&edCheque, "edCheque", "Cheque"}};
    int y = 76;
    QLineEdit *anterior = nullptr;
    for (const auto &c : campos) {
        auto *rotulo = new QLabel(QString::fromUtf8(c.rotulo), this);
        rotulo->setGeometry(16, y, 130, 30);
        auto *e = new QLineEdit(QStringLiteral("0,00"), this);
        e->setObjectName(QString::fromLatin1(c.nome));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setGeometry(150, y, 157, 30);
        // Digits and the comma only.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
        // Lets eventFilter() see Enter and the loss of focus in this field.
        e->installEventFilter(this);
        rotulo->setBuddy(e);
        if (anterior)
            setTabOrder(anterior, e);
        anterior = e;
        *c.edit = e;
        y += 40;
    }
    setTabOrder(edCheque, btnOk);
    setTabOrder(btnOk, btnSair);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    connect(btnOk, &QPushButton::clicked, this, &TfrmFechamentoCego::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    edDinheiro->setFocus();
    edDinheiro->selectAll();
}

// The edit's value rewritten with two decimals; false after "Valor Inválido" when it is not a number.
bool TfrmFechamentoCego::normaliza(QLineEdit *edit)
{
    platform::Currency v;
    // The validator also admits text such as an empty string or "1,,2", so whether the text is an
    // amount is decided here.
    if (!LeValorDigitado(edit->text(), &v)) {
        shared::CaixaMensagem(QStringLiteral("Valor Inválido"), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    // The format has no thousands grouping, since a point is not among the characters the
    // validator admits.
    edit->setText(platform::FormatFloat(QStringLiteral("0.00"), v));
    return true;
}

bool TfrmFechamentoCego::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *edit = qobject_cast<QLineEdit *>(objeto);
    if (edit && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter moves on only from a valid field, and from the last one it goes to btnOk. The key
        // is consumed either way, so neither the edit nor the dialog acts on it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (normaliza(edit))
                edit == edCheque ? btnOk->setFocus() : (void)focusNextChild();
            return true;
        }
    }
    // Covers the ways out of a field that do not use Enter, such as Tab or the mouse.
    if (edit && evento->type() == QEvent::FocusOut && !normaliza(edit))
        return true;
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TfrmFechamentoCego::btnOkClick()
{
    // F3 does not move the focus, so the field being edited may not have been normalized yet. The
    // first bad value stops the closing before the closing form is created.
    for (QLineEdit *e : {edDinheiro, edCartaoCredito, edCartaoDebito, edPIX, edCheque})
        if (!normaliza(e))
            return;
    TFormFechamentoDeCaixa fechamento(m_conexao, m_idFuncionario, m_nomeFuncionario, iCaixa, m_arquivoEstacao,
                                      parentWidget());
    fechamento.EhNFCe = EhNFCe;
    // The result of LeValorDigitado is not needed here: the loop above has just parsed and
    // rewritten these same fields.
    auto valor = [](QLineEdit *e) {
        platform::Currency v;
        LeValorDigitado(e->text(), &v);
        return v;
    };
    fechamento.contagem.cFechamentoCego = valor(edDinheiro);
    fechamento.contagem.cFechamentoCegoCheque = valor(edCheque);
    fechamento.contagem.cFechamentoCegoCartaoCredito = valor(edCartaoCredito);
    fechamento.contagem.cFechamentoCegoCartaoDebito = valor(edCartaoDebito);
    fechamento.contagem.cFechamentoCegoPIX = valor(edPIX);
    // The open movement is looked up at confirmation time, not when the dialog is created. Like
    // the counts, it must be set before ProcShow() and btnOkClick() run.
    fechamento.iPDVMov = TPdv::CaixaAberto(iCaixa, &m_conexao);
    // Only "S", with surrounding spaces removed, turns the view on; an empty value or "s" leaves
    // it off.
    const bool mostra =
        shared::LeParametro(m_conexao, QStringLiteral("NFCE_MOSTRAR_CAIXA_CEGAS")).trimmed() ==
        QLatin1String("S");
    fechamento.ProcShow();
    // When the form will be shown, bImprimir stays false during the closing call and is set to
    // true just before the view opens.
    fechamento.bImprimir = !mostra;
    fechamento.btnOkClick();
    if (mostra && fechamento.iPDVMovCego != 0) {
        fechamento.bImprimir = true;
        fechamento.bMostraTela = true;
        // The callback replaces exec(). The reference it receives is valid only during the call,
        // because the form is destroyed when this method returns.
        if (mostraFechamento)
            mostraFechamento(fechamento);
        else
            fechamento.exec();
    }
    accept();
}

void TfrmFechamentoCego::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
