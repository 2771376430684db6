/*
 * Lets the cashier search kits by number, pick one and give a quantity, then hands both to the
 * importa callback. Pesquisa fills m_kits and the grid together, and the row index links them, so
 * both must change at the same time. Enter is caught in the event filter, while F2 and F3 are
 * handled by the form itself.
 */
#include "pos/sale/imports/ui/kit_import_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/imports/ui/import_grid.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/quantity_prompt.h"

namespace tavil::pos {

TFormImportaKit::TFormImportaKit(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormImportaKit"));
    setWindowTitle(QStringLiteral("KIT"));
    setFixedSize(660, 380);
    RotuloImportacao(this, QStringLiteral("Nº Kit"), 12, 50);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(11);
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->setGeometry(12, 68, 170, 24);
    DicasImportacao(this, QStringLiteral("- Enter para pesquisar\n- Deixar em branco para buscar todos"), 12, 98);
    RotuloImportacao(this, QStringLiteral("Resultado - Kits ativos"), 196, 50);
    dbgKit = GradeImportacao(this, QStringLiteral("dbgKit"),
                             {QStringLiteral("Número"), QStringLiteral("Descrição"), QStringLiteral("Data"),
                              QStringLiteral("Total R$")},
                             {60, 215, 80, 80});
    dbgKit->setGeometry(196, 68, 452, 222);
    DicasImportacao(this,
                    QStringLiteral("- F2 para efetuar uma nova pesquisa\n- Enter para importar o documento selecionado"),
                    196, 296, 220);
    btnOk->setText(QStringLiteral("F3 - OK"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 10);
    btnOk->move(width() - 105 - 16, height() - 29 - 10);
    connect(btnOk, &QPushButton::clicked, this, &TFormImportaKit::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Both widgets are watched so that Enter searches or imports before the dialog can treat it as
    // a press of its default button.
    edtNumero->installEventFilter(this);
    dbgKit->installEventFilter(this);
    edtNumero->setFocus();
}

// Replaces the previous result and returns whether it found a kit; messages and focus are left to
// the caller.
bool TFormImportaKit::Pesquisa()
{
    m_kits = PesquisaKits(m_conexao, edtNumero->text());
    dbgKit->setRowCount(int(m_kits.size()));
    for (int i = 0; i < int(m_kits.size()); ++i) {
        const TKitEncontrado &k = m_kits[std::size_t(i)];
        CelulaImportacao(dbgKit, i, 0, QString::number(k.idKit), Qt::AlignRight);
        CelulaImportacao(dbgKit, i, 1, k.descricao);
        CelulaImportacao(dbgKit, i, 2, k.data.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignHCenter);
        CelulaImportacao(dbgKit, i, 3, platform::FormatFloat(QStringLiteral("#,##0.00"), k.total), Qt::AlignRight);
    }
    if (!m_kits.empty())
        dbgKit->setCurrentCell(0, 0);
    return !m_kits.empty();
}

void TFormImportaKit::btnOkClick()
{
    const int linha = dbgKit->currentRow();
    // The current row is -1 when nothing is selected, so the range is checked before it becomes an
    // index.
    if (m_kits.empty() || linha < 0 || linha >= int(m_kits.size())) {
        shared::MostraMensagem(QStringLiteral("Nenhum kit selecionado para importação."),
                               platform::MessageKind::Information);
        return;
    }
    shared::TformQtde quantidade(this);
    // Cancelling the quantity keeps this window open with its result, ready for another choice.
    if (executaQuantidade(quantidade) != QDialog::Accepted)
        return;
    FQtdeKit = quantidade.FQtde;
    // Runs before accept, so the window is still open during the import.
    if (importa)
        importa(m_kits[std::size_t(linha)].idKit, FQtdeKit);
    accept();
}

bool TFormImportaKit::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == dbgKit) {
        // Ctrl+Delete is swallowed and never reaches the grid.
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
        if (enter) {
            btnOkClick();
            return true;
        }
        // The grid handles its other keys, such as the arrows; those it ignores go up to
        // keyPressEvent.
        return false;
    }
    if (objeto == edtNumero && enter) {
        if (Pesquisa()) {
            dbgKit->setFocus();
        } else {
            shared::MostraMensagem(QStringLiteral("Nenhum Kit encontrado na pesquisa."),
                                   platform::MessageKind::Information);
            edtNumero->clear();
            edtNumero->setFocus();
        }
        // The key counts as handled whether or not a kit was found.
        return true;
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormImportaKit::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    if (evento->key() == Qt::Key_F2) {
        edtNumero->clear();
        // The list is emptied along with the rows, so F3 after F2 finds no kit and shows the
        // message instead of importing one no longer on screen.
        m_kits.clear();
        dbgKit->setRowCount(0);
        edtNumero->setFocus();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
