/*
 * Wraps the price-table frame in a dialog that commits or undoes the choice. setTabelaPreco
 * records the id in use and hands it to the frame; OK moves the frame to the highlighted row, and
 * done() puts the recorded id back on any result but Accepted. OK does not touch the recorded id,
 * so after acceptance the new choice is read from Tabela_Preco(), while TabelaPreco_Selecionada()
 * still gives the former one until setTabelaPreco is called again.
 */
#include "pos/sale/ui/entry/price_table_window.h"

#include "pos/sale/ui/entry/dialog_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "shared/routines/prices/ui/price_table_frame.h"

namespace tavil::pos {

TFTabelaPrecos::TFTabelaPrecos(platform::db::Connection &conexao, QWidget *parent) : shared::TFormPadraoCFe(parent)
{
    setObjectName(QStringLiteral("FTabelaPrecos"));
    setWindowTitle(QStringLiteral("Tabela de Preços"));
    resize(570, 400);
    fraPesqTabelaPrecos = new shared::TfraPesqTabelaPrecos(conexao, this);
    fraPesqTabelaPrecos->setObjectName(QStringLiteral("fraPesqTabelaPrecos"));
    fraPesqTabelaPrecos->setGeometry(20, 50, 530, 280);
    fraPesqTabelaPrecos->HeightMaximo_Frame = 280;
    fraPesqTabelaPrecos->setUsar_Tab_Preco(true);
    fraPesqTabelaPrecos->bTemConfirmacao = true;
    BotoesNoRodape(*this, btnOk, btnSair);
    edtOk = new QLineEdit(this);
    edtOk->setObjectName(QStringLiteral("edtOk"));
    // Left of the visible area instead of hidden, because a hidden widget could not take the
    // focus.
    edtOk->setGeometry(-500, 0, 10, 10);
    edtOk->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

void TFTabelaPrecos::setTabelaPreco(int id, bool mensagem)
{
    FTabelaPreco_Selecionada = id;
    fraPesqTabelaPrecos->setTabelaPreco(id, mensagem, true);
    fraPesqTabelaPrecos->AtualizaEdicao();
}

int TFTabelaPrecos::Tabela_Preco() const
{
    return fraPesqTabelaPrecos->Tabela_Preco().iID;
}

QString TFTabelaPrecos::NomeTabela() const
{
    return fraPesqTabelaPrecos->Tabela_Preco().sNome;
}

void TFTabelaPrecos::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    fraPesqTabelaPrecos->setModoListar(true);
    fraPesqTabelaPrecos->DBGridTabPreco->setFocus();
}

void TFTabelaPrecos::btnOkClick()
{
    // The highlighted row first, as Enter on the grid takes it.
    QTableWidget *grade = fraPesqTabelaPrecos->DBGridTabPreco;
    if (grade->isVisible() && grade->currentRow() >= 0) {
        fraPesqTabelaPrecos->setLinhaAtual(grade->currentRow());
        fraPesqTabelaPrecos->SelecionaLinhaAtual();
        fraPesqTabelaPrecos->AtualizaEdicao();
    }
    // Permission is tested first, and the change from the table in use is tried only when it is
    // granted. If either answers false the window stays open for another choice.
    if (fraPesqTabelaPrecos->Tabela_Permitida() &&
        fraPesqTabelaPrecos->Troca_Tabela_Preco(FTabelaPreco_Selecionada))
        accept();
}

void TFTabelaPrecos::done(int resultado)
{
    if (resultado != QDialog::Accepted) {
        // Leaving without OK puts the table in use back.
        shared::TfraPesqTabelaPrecos &f = *fraPesqTabelaPrecos;
        // Example: table 3 is in use and the frame stands on 5. Since 5 differs from 3, table 3 is
        // set again without the change message, and the loop moves the cursor to the row whose
        // ID_TAB_PRECO is 3.
        if (f.Tabela_Preco().iID != FTabelaPreco_Selecionada) {
            f.setTabelaPreco(FTabelaPreco_Selecionada, false, true);
            // The list back on the table in use (the cursor may have moved off it).
            for (int i = 0; i < int(f.Lista().size()); ++i)
                if (f.Lista()[size_t(i)].ID_TAB_PRECO == FTabelaPreco_Selecionada)
                    f.setLinhaAtual(i);
        }
        // With no table in use (id 0) the edit text is emptied, even when the frame's id already
        // matched and the block above was skipped.
        if (FTabelaPreco_Selecionada <= 0)
            fraPesqTabelaPrecos->setTextoEdicao(QString());
        fraPesqTabelaPrecos->AtualizaEdicao();
    }
    shared::TFormPadraoCFe::done(resultado);
}

bool TFTabelaPrecos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtOk) {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                btnOkClick();
                return true;
            }
        } else if (evento->type() == QEvent::FocusIn) {
            fraPesqTabelaPrecos->DBGridTabPreco->setFocus();
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFTabelaPrecos::keyPressEvent(QKeyEvent *evento)
{
    if (!TeclaDeBotoes(evento, [this] { btnOkClick(); }, [this] { reject(); }))
        shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
