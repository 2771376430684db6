/*
 * Lets the user tick which fields of a grid's dataset are shown, in a narrow dialog at the right
 * edge of the screen. The first show fills the list through FormActivate, and from then on the
 * ticks live in the list items alone. OK goes through FormClose, which makes the ticked fields
 * visible and, when asked to, stores their positions; Cancelar leaves fields and storage
 * untouched. Hiding the unticked fields is left to the caller, who reads Itens() once the dialog
 * has returned.
 */
#include "shared/routines/browse/ui/colunas.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::shared {

using platform::ui::mrCancel;
using platform::ui::mrOk;

namespace {
constexpr int kLargura = 170;
}

TFormColunas::TFormColunas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormColunas"));
    setWindowTitle(QStringLiteral("Exibir colunas"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    CheckListBoxCampos = new QListWidget(this);
    CheckListBoxCampos->setObjectName(QStringLiteral("CheckListBoxCampos"));
    layout->addWidget(CheckListBoxCampos, 1);
    auto cria = [this](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Keeps QDialog from choosing a default button, so Enter in the list does not press one.
        b->setAutoDefault(false);
        return b;
    };
    BitBtnSelecionarTodos = cria("BitBtnSelecionarTodos", QStringLiteral("Selecionar todos"));
    BitBtnDesmarcarTodos = cria("BitBtnDesmarcarTodos", QStringLiteral("Desmarcar todos"));
    BitBtnOK = cria("BitBtnOK", QStringLiteral("OK"));
    BitBtnCancelar = cria("BitBtnCancelar", QStringLiteral("Cancelar"));
    layout->addWidget(BitBtnSelecionarTodos);
    layout->addWidget(BitBtnDesmarcarTodos);
    auto *linha = new QHBoxLayout;
    linha->addWidget(BitBtnOK);
    linha->addWidget(BitBtnCancelar);
    layout->addLayout(linha);
    CopiaGlifos({{BitBtnOK, QStringLiteral("BitBtnOK")},
                 {BitBtnCancelar, QStringLiteral("BitBtnCancelar")},
                 {BitBtnSelecionarTodos, QStringLiteral("BitBtnMarcaTodas")},
                 {BitBtnDesmarcarTodos, QStringLiteral("BitBtnDesmarcaTodas")}});
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { BitBtnCancelarClick(); });
    connect(BitBtnSelecionarTodos, &QPushButton::clicked, this, [this] { BitBtnSelecionarTodosClick(); });
    connect(BitBtnDesmarcarTodos, &QPushButton::clicked, this, [this] { BitBtnDesmarcarTodosClick(); });
    setFixedWidth(kLargura);
}

void TFormColunas::showEvent(QShowEvent *event)
{
    // A later show must not refill the list, which would throw away ticks the user has already
    // changed.
    if (!m_preenchida) {
        m_preenchida = true;
        // Has to come before FormActivate, which fits the height to the dialog's y(). On a screen
        // 1920 wide, x becomes 1920 - 170 = 1750.
        if (QScreen *tela = screen())
            move(tela->geometry().width() - kLargura, y());
        FormActivate();
        BitBtnOK->setFocus();
    }
    QDialog::showEvent(event);
}

void TFormColunas::FormActivate()
{
    CheckListBoxCampos->clear();
    // The grid's dataset wins; without a grid, the dataset set by the caller is kept.
    CDSOrigem = DBGrid_Origem ? DBGrid_Origem->dataSet() : CDSOrigem;
    if (!CDSOrigem)
        return;
    const int colunas = int(ColunasGrid(DBGrid_Origem).size());
    for (int i = 0; i < CDSOrigem->fieldCount(); ++i) {
        const platform::dataset::Field &f = CDSOrigem->field(i);
        if (f.tag() != 0 || i >= colunas || f.displayLabel() == QLatin1String("N@ADA"))
            continue;
        auto *item = new QListWidgetItem(f.displayLabel(), CheckListBoxCampos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(f.visible() ? Qt::Checked : Qt::Unchecked);
    }
    // as tall as the list, not reaching closer than 84 pixels to the bottom of the screen
    const int linha = qMax(16, CheckListBoxCampos->sizeHintForRow(0));
    int altura = CheckListBoxCampos->count() * linha + 4;
    const QRect livre = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int botoes = BitBtnOK->sizeHint().height() * 3 + 24;
    // Pixels by which the dialog would pass the limit: with y 100, a list of 800, botoes 96 and a
    // screen bottom of 1039, 996 - 955 = 41, and the list shrinks to 759.
    const int excesso = y() + altura + botoes - (livre.bottom() - 84);
    if (excesso > 0)
        altura -= excesso;
    // Ten rows of 16 pixels give 164, and with botoes 96 the dialog is 164 + 96 + 36 = 296 high.
    // The floor of 110 also covers a list cut down below zero by the excess.
    altura = qMax(110, altura + botoes + 36);
    resize(kLargura, altura);
    setMinimumHeight(altura);
}

void TFormColunas::BitBtnOKClick()
{
    // The choice is applied before done() ends exec(), so the caller already finds the first item
    // ticked if none was.
    FormClose();
    done(mrOk);
}

void TFormColunas::BitBtnCancelarClick()
{
    done(mrCancel);
}

void TFormColunas::BitBtnSelecionarTodosClick()
{
    for (int i = 0; i < CheckListBoxCampos->count(); ++i)
        CheckListBoxCampos->item(i)->setCheckState(Qt::Checked);
    CheckListBoxCampos->setFocus();
}

void TFormColunas::BitBtnDesmarcarTodosClick()
{
    for (int i = 0; i < CheckListBoxCampos->count(); ++i)
        CheckListBoxCampos->item(i)->setCheckState(Qt::Unchecked);
    CheckListBoxCampos->setFocus();
}

QList<QPair<QString, bool>> TFormColunas::Itens() const
{
    QList<QPair<QString, bool>> itens;
    for (int i = 0; i < CheckListBoxCampos->count(); ++i)
        itens.append(
            {CheckListBoxCampos->item(i)->text(), CheckListBoxCampos->item(i)->checkState() == Qt::Checked});
    return itens;
}

void TFormColunas::FormClose()
{
    const QList<QPair<QString, bool>> itens = Itens();
    bool algum = false;
    for (const auto &item : itens)
        algum = algum || item.second;
    // At least one column has to stay: with nothing ticked, the first item is ticked for the user.
    if (!itens.isEmpty() && !algum)
        CheckListBoxCampos->item(0)->setCheckState(Qt::Checked);
    if (!CDSOrigem)
        return;

    // Itens() is read again because the copy above predates the tick just forced on the first
    // item.
    QStringList marcados;
    for (const auto &[texto, marcado] : Itens())
        if (marcado)
            marcados << texto;
    const int modulo = NumeroModulo(ModuloAtual);
    int posicao = 0;
    for (int i = 0; i < CDSOrigem->fieldCount(); ++i) {
        platform::dataset::Field &f = CDSOrigem->field(i);
        if (f.tag() != 0)
            continue;
        // Fields are matched to items by display label. Positions count the ticked fields alone,
        // in dataset order: for A, B, C with B unticked, A gets 1, B gets -1 and C gets 2.
        if (marcados.contains(f.displayLabel())) {
            f.setVisible(true);
            ++posicao;
            if (bgravar_configuracao)
                GravaColunaGrid(ConexaoOuPrincipal(nullptr), f.fieldName(), posicao, modulo,
                                CodigoFuncionarioLogado, 0);
        } else if (bgravar_configuracao) {
            // Fields with tag 0 that were left out of the list also end up here and are stored as
            // -1.
            GravaColunaGrid(ConexaoOuPrincipal(nullptr), f.fieldName(), -1, modulo, CodigoFuncionarioLogado,
                            0);
        }
    }
}

} // namespace tavil::shared
