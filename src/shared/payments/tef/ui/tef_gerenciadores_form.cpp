/*
 * Maintains the list of TEF managers: inserting, editing, deleting and reordering them on top of
 * the base grid form. The dataset feeds the grid and holds the record being edited, but saving
 * goes through TGerenciadoresTEF, after which pending dataset changes are dropped and the grid is
 * read again. The status box and the manager combo are plain widgets, so the code copies values
 * between them and the record. The description is the key throughout: it finds the record for
 * deleting, swapping and placing the cursor after a reload.
 */
#include "shared/payments/tef/ui/tef_gerenciadores_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/db_error.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::shared::tef {

namespace {

using platform::dataset::DataSetState;

// Used both as combo items and as the names given to SqlGrade, so the card and the grid show the
// same words. Their order in the combo is the stored GERENCIADOR value: 0 for the first, 1 for the
// second.
const QString kDialTexto = QStringLiteral("TEF Dial");
const QString kSiTefTexto = QStringLiteral("SITEF");

} // namespace

TFCadGerenciadoresTEF::TFCadGerenciadoresTEF(QWidget *parent, platform::db::Connection *conexao)
    : TFormPadraoCadastroGrid(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FCadGerenciadoresTEF"));
    setWindowTitle(QStringLiteral("Gerenciadores TEF"));
    // The same 60 characters limit the edit below; keep both in step.
    cdsCadastroDESCRICAO->setSize(60);
    cdsCadastro.addField(QStringLiteral("STATUS"), platform::ftString, 1);
    cdsCadastro.addField(QStringLiteral("GERENCIADOR"), platform::ftInteger);
    cdsCadastro.addField(QStringLiteral("SEQUENCIA"), platform::ftInteger);
    cdsCadastro.addField(QStringLiteral("STR_GERENCIADOR"), platform::ftString, 20);
    LabelNome->setText(QStringLiteral("Descrição (texto da opção na escolha do cartão):"));
    KvDBEditDescricao->setMaxLength(60);

    auto *campos = new QWidget(PanelFicha);
    campos->setObjectName(QStringLiteral("PanelCampos"));
    auto *h = new QHBoxLayout(campos);
    h->setContentsMargins(0, 0, 0, 0);
    dbchkSTATUS = new QCheckBox(QStringLiteral("Ativo"), campos);
    dbchkSTATUS->setObjectName(QStringLiteral("dbchkSTATUS"));
    lblGerenciador = new QLabel(QStringLiteral("Gerenciador:"), campos);
    lblGerenciador->setObjectName(QStringLiteral("lblGerenciador"));
    cbbGERENCIADOR = new QComboBox(campos);
    cbbGERENCIADOR->setObjectName(QStringLiteral("cbbGERENCIADOR"));
    cbbGERENCIADOR->addItems({kDialTexto, kSiTefTexto});
    lblGerenciador->setBuddy(cbbGERENCIADOR);
    h->addWidget(dbchkSTATUS);
    h->addSpacing(20);
    h->addWidget(lblGerenciador);
    h->addWidget(cbbGERENCIADOR, 1);
    // Depends on the base card having a QVBoxLayout; the cast does not check it. Position 2 places
    // the row among the base's own widgets.
    static_cast<QVBoxLayout *>(PanelFicha->layout())->insertWidget(2, campos);

    BitBtn3 = new QPushButton(QStringLiteral("▲ Subir"), PanelCadastro);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn6 = new QPushButton(QStringLiteral("▼ Descer"), PanelCadastro);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    for (QPushButton *b : {BitBtn3, BitBtn6}) {
        b->setMinimumSize(80, 24);
        b->setAutoDefault(false);
    }
    // Reaches the base form's button column through the delete button: the second item of its
    // parent's layout must be a vertical layout. Rearranging the base form breaks this path
    // without a compile error.
    auto *lista = static_cast<QVBoxLayout *>(BitBtnExcluir->parentWidget()->layout()->itemAt(1)->layout());
    lista->insertWidget(3, BitBtn3);
    lista->insertWidget(4, BitBtn6);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    // `activated` fires for the user's choices only, so the setCurrentIndex calls in this class do
    // not write to the record.
    connect(cbbGERENCIADOR, &QComboBox::activated, this, [this] { cbbGERENCIADORChange(); });
    // Moving to another record and entering or leaving insertion both decide whether the
    // description may be typed, hence the two signals.
    connect(dsCadastro, &platform::dataset::DataSource::dataChanged, this,
            [this] { dsCadastroDataChange(); });
    connect(dsCadastro, &platform::dataset::DataSource::stateChanged, this,
            [this] { dsCadastroDataChange(); });
    resize(560, 320);
}

// A connection given to the constructor wins; otherwise the main one is dereferenced, so it must
// be open by then.
platform::db::Connection &TFCadGerenciadoresTEF::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

void TFCadGerenciadoresTEF::FormCreate()
{
    // The base runs first, so the table and key set here are the values that remain.
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_CONFIG_GERENC_TEF");
    scampo_chave = QStringLiteral("DESCRICAO");
    bCampo_Chave_Descricao = true;
}

void TFCadGerenciadoresTEF::FormShow()
{
    // The sizes are fixed before the base's FormShow. Editing needs 130 pixels more for the card:
    // a height of 320 becomes 450.
    FWidth = width();
    FHeightVisualizacao = height();
    FHeightEdicao = height() + 130;
    TFormPadraoCadastroGrid::FormShow();
    ReabreClientDataSet();
}

// Reloads the grid and restores the cursor. A description takes precedence over `linha`, which is
// capped at the record count: after deleting row 5 of 5, the cursor goes to row 4. An empty result
// is left without positioning.
void TFCadGerenciadoresTEF::ReabreClientDataSet(const QString &descricao, int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(TGerenciadoresTEF::SqlGrade(kDialTexto, kSiTefTexto));
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("SEQUENCIA"), QStringLiteral("Ordem"), 50},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240},
                                {QStringLiteral("STR_GERENCIADOR"), QStringLiteral("Gerenciador"), 100},
                                {QStringLiteral("STATUS"), QStringLiteral("Status"), 50}});
    if (!descricao.isEmpty())
        cdsCadastro.locate(QStringLiteral("DESCRICAO"), descricao);
    else if (linha > 0 && cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(std::min(linha, cdsCadastro.recordCount()));
    dsCadastroDataChange();
}

void TFCadGerenciadoresTEF::dsCadastroDataChange()
{
    // The description identifies the record, so it can be typed only while inserting; an existing
    // one stays fixed.
    KvDBEditDescricao->setEnabled(cdsCadastro.state() == DataSetState::Insert);
}

void TFCadGerenciadoresTEF::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    // The base may return without starting an insertion, and the fields must not be written then.
    if (cdsCadastro.state() != DataSetState::Insert)
        return;
    // A new manager starts inactive and with the first kind. Record and widgets are both set, as
    // nothing links them.
    cdsCadastro.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("I"));
    cdsCadastro.fieldByName(QStringLiteral("GERENCIADOR")).setAsInteger(0);
    dbchkSTATUS->setChecked(false);
    cbbGERENCIADOR->setCurrentIndex(0);
    dsCadastroDataChange();
}

void TFCadGerenciadoresTEF::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    // Copied after the base has opened the card, since these widgets do not follow the record. A
    // stored kind other than 1 appears as the first item.
    dbchkSTATUS->setChecked(cdsCadastro.fieldByName(QStringLiteral("STATUS")).asString() ==
                            QLatin1String("A"));
    const int tipo = int(cdsCadastro.fieldByName(QStringLiteral("GERENCIADOR")).asInteger());
    cbbGERENCIADOR->setCurrentIndex(tipo == 1 ? 1 : 0);
    dsCadastroDataChange();
}

void TFCadGerenciadoresTEF::cbbGERENCIADORChange()
{
    // Fields can be written only while inserting or editing, so a choice made in browse state or
    // with the dataset closed is ignored.
    if (cdsCadastro.state() == DataSetState::Browse || !cdsCadastro.active())
        return;
    cdsCadastro.fieldByName(QStringLiteral("GERENCIADOR")).setAsInteger(cbbGERENCIADOR->currentIndex());
    cdsCadastro.fieldByName(QStringLiteral("STR_GERENCIADOR")).setAsString(cbbGERENCIADOR->currentText());
}

// Checks the card, saves it and returns to the grid. Each early return leaves the card open with
// what was typed.
void TFCadGerenciadoresTEF::BitBtnOKFichaClick()
{
    // Read at the start, because the cancel() further down ends the insert state.
    const bool novo = cdsCadastro.state() == DataSetState::Insert;
    const QString descricao = KvDBEditDescricao->text().trimmed();
    if (descricao.isEmpty()) {
        // Takes the field name from the label by cutting it at the parenthesis: "Descrição (texto
        // da opção...)" yields "Descrição".
        MostraMensagem(QStringLiteral("Informe o ") +
                           LabelNome->text().section(QLatin1Char('('), 0, 0).trimmed() + QLatin1Char('.'),
                       MessageKind::Information);
        KvDBEditDescricao->setFocus();
        return;
    }
    TGerenciadoresTEF regras(conexao());
    // Checked for new records only; an edited one would find itself.
    if (novo && regras.Existe(descricao)) {
        MostraMensagem(QStringLiteral("O TEF \"") + descricao + QStringLiteral("\" já foi cadastrado."),
                       MessageKind::Information);
        KvDBEditDescricao->setFocus();
        return;
    }
    TGerenciadorTEF g;
    g.Descricao = descricao;
    g.Gerenciador = cbbGERENCIADOR->currentIndex();
    g.Status = dbchkSTATUS->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    if (dbchkSTATUS->isChecked()) {
        // Asks for the description of a manager already active for the same kind, passing the one
        // being saved as well. An empty answer means no conflict; otherwise anything but Yes
        // returns to the card before a write takes place.
        const QString ativo = regras.AtivoDoGerenciador(g.Gerenciador, descricao);
        if (!ativo.isEmpty() &&
            CaixaMensagem(QStringLiteral("O TEF \"") + ativo +
                              QStringLiteral("\" já está ativo para esse gerenciador. ") +
                              QStringLiteral("Deseja inativa-lo para ativar o TEF \"") + descricao +
                              QStringLiteral("\"?"),
                          QStringLiteral("Atenção"),
                          platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
            KvDBEditDescricao->setFocus();
            return;
        }
    }
    // Puts a new manager last: with three on file it gets 4. This counts on a sequence without
    // gaps, which is why deleting renumbers.
    g.Sequencia = int(regras.Lista().size()) + 1;
    try {
        regras.Grava(g, novo);
    } catch (const std::exception &e) {
        const auto *db = dynamic_cast<const platform::db::DbError *>(&e);
        MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\n") +
                           (db ? db->message() : QString::fromUtf8(e.what())),
                       MessageKind::Information);
        return;
    }
    // The data was already written by Grava, so the dataset's own copy of the edit is discarded
    // before the reload.
    cdsCadastro.cancel();
    cdsCadastro.cancelUpdates();
    ReabreClientDataSet(descricao);
    BitBtnIncluir->setEnabled(true);
    // the base's closing of the card (its text check passes: the description is on screen)
    PanelFicha->hide();
    PanelCadastro->setEnabled(true);
    AplicaGeometriaVisualizacao();
    HabilitaBotoesCadastro(true);
    DBGridCadastro->setFocus();
}

void TFCadGerenciadoresTEF::BitBtnExcluirClick()
{
    if (!ConfirmaExclusao())
        return;
    // The row is noted before the deletion so that the reload can select the record that moves up
    // into its place.
    const int linha = cdsCadastro.recNo();
    TGerenciadoresTEF regras(conexao());
    regras.Exclui(cdsCadastroDESCRICAO->asString());
    // Runs after the deletion to close the gap it leaves, and before the reload so that the grid
    // shows the new numbers.
    regras.Renumera();
    cdsCadastro.cancelUpdates();
    ReabreClientDataSet(QString(), linha);
    HabilitaBotoesCadastro(true);
}

// `passo` is -1 for up and 1 for down.
void TFCadGerenciadoresTEF::Move(int passo)
{
    if (cdsCadastro.isEmpty())
        return;
    // the selected manager and its neighbour in the display order, whatever column the grid was sorted by
    const QString selecionado = cdsCadastroDESCRICAO->asString();
    OrdenaGridPelaColuna(DBGridCadastro, 0, false);
    // Sorting by the first column, the sequence, can change the row of the selected record, so it
    // is found again before its neighbour is computed.
    cdsCadastro.locate(QStringLiteral("DESCRICAO"), selecionado);
    const int linha = cdsCadastro.recNo();
    const int vizinha = linha + passo;
    // Stops at both ends: moving row 1 up gives 0, and moving row 4 of 4 down gives 5. It also
    // covers the lack of a current row.
    if (linha < 1 || vizinha < 1 || vizinha > cdsCadastro.recordCount())
        return;
    auto atual = [this] {
        TGerenciadorTEF g;
        g.Descricao = cdsCadastroDESCRICAO->asString();
        g.Sequencia = int(cdsCadastro.fieldByName(QStringLiteral("SEQUENCIA")).asInteger());
        return g;
    };
    // atual() reads whatever record the cursor is on, so this copy must be taken before setRecNo
    // moves it to the neighbour.
    const TGerenciadorTEF movido = atual();
    cdsCadastro.setRecNo(vizinha);
    const TGerenciadorTEF outro = atual();
    TGerenciadoresTEF(conexao()).TrocaSequencia(movido, outro);
    cdsCadastro.cancelUpdates();
    // Selects the moved manager again, so repeated clicks carry the same one further.
    ReabreClientDataSet(movido.Descricao);
    DBGridCadastro->setFocus();
}

void TFCadGerenciadoresTEF::BitBtn3Click()
{
    Move(-1);
}

void TFCadGerenciadoresTEF::BitBtn6Click()
{
    Move(1);
}

} // namespace tavil::shared::tef
