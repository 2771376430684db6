/*
 * Builds the controls of a reversal window, fills its destination list and handles its difference
 * messages and keys. The destination is a pair of combos: the visible one shows the text and the
 * hidden one holds the code on the same row, so both must be filled together. MontaTelaEstorno
 * comes first, then PreencheDestinosEstorno, and only then can SelecionaBancoEstorno find a bank.
 * InstalaTeclasEstorno filters the keys of the controls that exist when it is called, and leaves
 * the document box to TeclaCaixaDocumento, apart from F1.
 */
#include "backoffice/finance/receivables/ui/tela_estorno.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::backoffice {

TTelaEstorno MontaTelaEstorno(QDialog *janela, const QString &rotuloForma, const QString &rotuloValor,
                              const char *nomeValor, const QString &rotuloPessoa, const char *nomePessoa,
                              bool formaDigitavel)
{
    // The struct only points at the controls; `janela` is their parent and destroys them, so the
    // pointers must not be used after the window is gone.
    TTelaEstorno t{};
    auto *raiz = new QVBoxLayout(janela);
    auto *grade = new QGridLayout;
    const auto linha = [janela](const char *nome, bool leitura) {
        auto *e = new QLineEdit(janela);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(leitura);
        return e;
    };
    t.documento = linha("EditDocumento", false);
    t.documento->setMaxLength(25);
    t.forma = new QComboBox(janela);
    t.forma->setObjectName(QStringLiteral("ComboBoxFormaPgto"));
    // made before the controls that follow it, the line edit takes the choice's place in the keyboard's
    // order (re-ordering it afterwards breaks the order the window's destruction walks)
    if (formaDigitavel) {
        t.forma->setEditable(true);
        t.forma->setInsertPolicy(QComboBox::NoInsert);
    }
    t.codigo = new QComboBox(janela);
    t.codigo->setObjectName(QStringLiteral("ComboBoxCodigoFormaPgto"));
    // Never shown: it carries the code for the row chosen in `forma`, and the connection below
    // keeps the two on the same row.
    t.codigo->hide();
    t.valor = linha(nomeValor, true);
    t.nome = linha(nomePessoa, true);
    grade->addWidget(new QLabel(QStringLiteral("Documento:"), janela), 0, 0);
    grade->addWidget(t.documento, 0, 1);
    grade->addWidget(new QLabel(rotuloForma, janela), 1, 0);
    grade->addWidget(t.forma, 1, 1);
    grade->addWidget(new QLabel(rotuloValor, janela), 2, 0);
    grade->addWidget(t.valor, 2, 1);
    grade->addWidget(new QLabel(rotuloPessoa, janela), 3, 0);
    grade->addWidget(t.nome, 3, 1);
    raiz->addLayout(grade);
    t.diferenca = new QLabel(janela);
    t.diferenca->setObjectName(QStringLiteral("lblDiferenca"));
    t.diferenca->hide();
    raiz->addWidget(t.diferenca);
    auto *botoes = new QHBoxLayout;
    t.ok = new QPushButton(QStringLiteral("OK"), janela);
    t.ok->setObjectName(QStringLiteral("BitBtnOK"));
    t.cancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
    t.cancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    for (QPushButton *b : {t.ok, t.cancelar}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in an edit could
        // then press one of them instead of moving the focus.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // The stretch goes in before both buttons and pushes them to the right edge.
    botoes->insertStretch(0);
    raiz->addLayout(botoes);
    t.ok->setEnabled(false);
    QObject::connect(t.cancelar, &QPushButton::clicked, janela, &QDialog::reject);
    // The lambda takes a copy of the pointer because `t` is a local that ends with this function;
    // a reference to it would dangle.
    QComboBox *codigo = t.codigo;
    QObject::connect(t.forma, &QComboBox::currentIndexChanged, janela,
                     [codigo](int i) { codigo->setCurrentIndex(i); });
    janela->resize(520, 240);
    return t;
}

void PreencheDestinosEstorno(platform::db::Connection &conexao, const TTelaEstorno &tela,
                             const QString &adiantamento)
{
    // Both lists are emptied together; leftovers in one would shift its rows against the other and
    // pair a text with the wrong code.
    tela.forma->clear();
    tela.codigo->clear();
    // The single way rows are added here, so text and code get the same index.
    const auto inclui = [&tela](const QString &texto, const QString &codigo) {
        tela.forma->addItem(texto);
        tela.codigo->addItem(codigo);
    };
    inclui(QStringLiteral("<Dinheiro/Cheque>"), QStringLiteral("0"));
    inclui(adiantamento, QStringLiteral("998"));
    for (const auto &c : shared::estorno::ContasBancariasComPlano(conexao))
        inclui(c.descricao, QString::number(c.id));
    tela.forma->setCurrentIndex(0);
}

void SelecionaBancoEstorno(platform::db::Connection &conexao, const TTelaEstorno &tela, int idContaPlano)
{
    // Zero or less means there is no chart account to look for, and the current choice stays.
    if (idContaPlano <= 0)
        return;
    for (const auto &c : shared::estorno::ContasBancariasComPlano(conexao))
        if (c.idContaPlano == idContaPlano) {
            // The row is looked up by code because the two fixed entries come first: the first
            // bank account is on row 2, not 0. The lists must be filled before this, since a code
            // that isn't found gives -1 and leaves the combo with no choice.
            tela.forma->setCurrentIndex(tela.codigo->findText(QString::number(c.id)));
            return;
        }
}

int EscolheContaEstorno(QWidget *dono, const std::vector<contas::TContaDuplicada> &linhas)
{
    TFormDuplicidade f(dono);
    f.DefineContas(linhas);
    f.exec();
    // The picker's result counts only when it matches one of the rows offered; whatever else it
    // holds after closing becomes -1.
    for (const auto &l : linhas)
        if (l.id == f.iID_DOCUMENTO)
            return l.id;
    return -1;
}

void MostraDiferencaEstorno(QLabel *rotulo, const shared::estorno::TDiferenca &diferenca)
{
    // Hidden first, so that the returns below can't leave an earlier document's difference on the
    // screen.
    rotulo->hide();
    // A warning takes precedence: it is shown as a message and the label stays hidden, even if a
    // movement is stored.
    if (!diferenca.aviso.isEmpty()) {
        shared::MostraMensagem(diferenca.aviso, platform::MessageKind::Information);
        return;
    }
    if (diferenca.idMovimento <= 0)
        return;
    rotulo->setText(QStringLiteral("Diferença Conta: R$ ") +
                    platform::FormatFloat(QStringLiteral("0.00"), diferenca.valor));
    rotulo->show();
}

bool PerguntaDiferencaEstorno(const shared::estorno::TDiferenca &diferenca)
{
    // Asks only about a positive amount. A stored difference of zero or below gives false here,
    // although MostraDiferencaEstorno still shows it.
    if (diferenca.idMovimento <= 0 || diferenca.valor <= platform::Currency())
        return false;
    return shared::CaixaMensagem(QStringLiteral("Deseja estornar R$ ") +
                                     platform::FormatFloat(QStringLiteral("0.00"), diferenca.valor) +
                                     QStringLiteral(" referente a diferença de conta?"),
                                 QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

namespace {

// One filter serves all the controls of a window. It is a child of the dialog, so it lives as long
// as the dialog and needs no delete.
class TTeclasEstorno : public QObject
{
public:
    TTeclasEstorno(QDialog *janela, QLineEdit *documento)
        : QObject(janela), m_janela(janela), m_documento(documento)
    {
    }

protected:
    // Returning true swallows the key before the control sees it; false lets the control handle it
    // as usual.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F1) {
            shared::AbreAjuda(QStringLiteral("cadastros.htm"));
            return true;
        }
        // F1 is handled above this test, so help opens from the document box too, while its other
        // keys pass through untouched.
        if (objeto == m_documento)
            return false;
        auto *controle = qobject_cast<QWidget *>(objeto);
        const auto avanca = [this, controle](bool proximo) {
            // the control's own parts (an editable choice's line edit) are the control itself
            QWidget *w = proximo ? controle->nextInFocusChain() : controle->previousInFocusChain();
            // The focus chain is a ring, so the walk stops when it comes back to the starting
            // control. Disabled, hidden, non-tab and other windows' widgets are passed over; with
            // no other candidate the focus stays where it is.
            while (w && w != controle &&
                   (!w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) ||
                    w->window() != m_janela || controle->isAncestorOf(w)))
                w = proximo ? w->nextInFocusChain() : w->previousInFocusChain();
            if (w)
                w->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        };
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter on a button is left to the button.
            if (qobject_cast<QPushButton *>(objeto))
                return false;
            // With the list open, Enter has to accept the highlighted entry, so it must not move
            // the focus.
            if (auto *combo = qobject_cast<QComboBox *>(objeto); combo && combo->view()->isVisible())
                return false;
            avanca(true);
            return true;
        }
        // Combos are left out because they use Up and Down to change their own choice.
        if (qobject_cast<QLineEdit *>(objeto) && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
            avanca(tecla == Qt::Key_Down);
            return true;
        }
        return false;
    }

private:
    QDialog *m_janela;
    QLineEdit *m_documento;
};

} // namespace

// Call it after the controls are made: findChildren takes the ones present at that moment, at any
// depth, and a control added later gets no filter.
void InstalaTeclasEstorno(QDialog *janela, QLineEdit *documento)
{
    auto *teclas = new TTeclasEstorno(janela, documento);
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPushButton *>(w))
            w->installEventFilter(teclas);
}

bool TeclaCaixaDocumento(QEvent *evento, QLineEdit *documento, QDialog *janela, const std::function<void()> &sai)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
        // The search runs before the key is reported as taken, so whatever it changes in the
        // window is already in place when the caller goes on.
        sai();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // Emptied before reject, so code that runs during the closing finds no document number in
        // the box.
        documento->clear();
        janela->reject();
        return true;
    }
    return false;
}

} // namespace tavil::backoffice
