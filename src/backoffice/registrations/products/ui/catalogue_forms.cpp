/*
 * Dialogs that maintain the product catalogues: groups, subgroups, grid levels, units of measure
 * and stock locations, plus a conversion-factor simulator. TFormCadCatalogo carries the shared
 * cycle of list, hidden panel, save, delete and reload; its derived forms supply the loading,
 * saving and deleting. The units form derives from QDialog directly and has its own cycle, with
 * two tabs, a list locked while the panel is open and fields that follow the current row. Writes
 * go through functions that return a TResultadoCadastro with the message to show and the widget to
 * focus. The lists hold the keys: column 0 is the record's code.
 */
#include "backoffice/registrations/products/ui/catalogue_forms.h"

#include "backoffice/registrations/products/catalogos_produto.h"
#include "backoffice/registrations/products/location_operations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

namespace {

// The product module of the feature-use log.
constexpr int kModuloEstoqueUso = 3;

QPushButton *Botao(QLayout *l, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nome));
    l->addWidget(b);
    return b;
}

QTableWidget *Lista(const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()));
    g->setObjectName(QStringLiteral("grid"));
    g->setTabKeyNavigation(false); // Tab goes on to the next control
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Refills the table from nothing, so the earlier current row is lost. The first row, if there is
// one, becomes current, which also fires the table's current-cell signal; a caller that wants
// another row selects it afterwards. A row must not be longer than the table has columns.
void Preenche(QTableWidget *g, const QList<QStringList> &linhas)
{
    g->setRowCount(0);
    for (const QStringList &linha : linhas) {
        const int r = g->rowCount();
        g->insertRow(r);
        for (int c = 0; c < linha.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(linha[c]));
    }
    if (g->rowCount() > 0)
        g->selectRow(0);
}

// Reads a number typed with a decimal comma: "1.250,50" loses its point, the comma becomes a
// point, and "1250.50" is parsed. A point is taken as a thousands separator wherever it stands, so
// "1.5" reads as 15. Empty or unreadable text gives 0, which callers cannot tell from a typed
// zero.
Currency LeValor(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    Currency v;
    return Currency::tryParse(t, &v) ? v : Currency(0);
}

} // namespace

// --- the list-and-panel base

TFormCadCatalogo::TFormCadCatalogo(platform::db::Connection &conexao, const QString &titulo, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    // Loading the list is left to the derived constructors: while this base constructor runs, a
    // virtual call would not reach their overrides, and they still have columns and fields to add.
    setWindowTitle(titulo);
    auto *raiz = new QVBoxLayout(this);
    grid = Lista({QStringLiteral("Código"), QStringLiteral("Descrição")});
    raiz->addWidget(grid);
    PanelFicha = new QWidget;
    PanelFicha->setObjectName(QStringLiteral("PanelFicha"));
    auto *ficha = new QFormLayout(PanelFicha);
    KvDBEditDescricao = new QLineEdit;
    KvDBEditDescricao->setObjectName(QStringLiteral("KvDBEditDescricao"));
    ficha->addRow(QStringLiteral("Descrição:"), KvDBEditDescricao);
    auto *botoesFicha = new QHBoxLayout;
    BitBtnOKFicha = Botao(botoesFicha, "BitBtnOKFicha", QStringLiteral("OK"));
    BitBtnCancelarFicha = Botao(botoesFicha, "BitBtnCancelarFicha", QStringLiteral("Cancelar"));
    ficha->addRow(botoesFicha);
    PanelFicha->setVisible(false);
    raiz->addWidget(PanelFicha);
    auto *botoes = new QHBoxLayout;
    BitBtnIncluir = Botao(botoes, "BitBtnIncluir", QStringLiteral("Incluir"));
    BitBtnAlterar = Botao(botoes, "BitBtnAlterar", QStringLiteral("Alterar"));
    BitBtnExcluir = Botao(botoes, "BitBtnExcluir", QStringLiteral("Excluir"));
    botoes->addStretch();
    raiz->addLayout(botoes);
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TFormCadCatalogo::BitBtnIncluirClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFormCadCatalogo::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormCadCatalogo::BitBtnExcluirClick);
    connect(BitBtnOKFicha, &QPushButton::clicked, this, &TFormCadCatalogo::BitBtnOKFichaClick);
    connect(BitBtnCancelarFicha, &QPushButton::clicked, this, [this] { PanelFicha->setVisible(false); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFormCadCatalogo::BitBtnAlterarClick);
    resize(460, 380);
}

// The layout is a QFormLayout returned by its base type; derived constructors cast it back to add
// their own rows, so another layout type here would break those casts.
QLayout *TFormCadCatalogo::layoutFicha() const
{
    return PanelFicha->layout();
}

void TFormCadCatalogo::linhas(const QList<QStringList> &conteudo)
{
    Preenche(grid, conteudo);
}

// Without a current row the result is 0, the value m_idEditado uses for a new record, so the
// callers check the row before they use this as a key.
int TFormCadCatalogo::chaveAtual() const
{
    const int r = grid->currentRow();
    return r < 0 || !grid->item(r, 0) ? 0 : grid->item(r, 0)->text().toInt();
}

// Common end of saving and deleting. A message is shown on success too, if there is one; the focus
// moves on failure, to the child whose object name the result carries. The object names set in the
// constructors therefore matter at run time: an unknown name leaves the focus where it is.
bool TFormCadCatalogo::mostra(const TResultadoCadastro &r)
{
    if (!r.mensagem.isEmpty())
        shared::MostraMensagem(r.mensagem, r.tipo);
    if (!r.gravado && !r.foco.isEmpty())
        if (auto *w = findChild<QWidget *>(r.foco))
            w->setFocus();
    return r.gravado;
}

void TFormCadCatalogo::BitBtnIncluirClick()
{
    m_idEditado = 0;
    KvDBEditDescricao->clear();
    abreFicha(0);
    PanelFicha->setVisible(true);
    KvDBEditDescricao->setFocus();
}

void TFormCadCatalogo::BitBtnAlterarClick()
{
    const int r = grid->currentRow();
    if (r < 0)
        return;
    // The key is kept apart from the list because the list stays usable while the panel is open:
    // selecting another row does not change which record OK writes.
    m_idEditado = chaveAtual();
    KvDBEditDescricao->setText(grid->item(r, 1)->text());
    abreFicha(m_idEditado);
    PanelFicha->setVisible(true);
    KvDBEditDescricao->setFocus();
}

bool TFormCadCatalogo::BitBtnOKFichaClick()
{
    // A new record's key comes back through the reference given to grava(). Working on a copy
    // keeps m_idEditado at 0 when the save fails, so a second OK is still an inclusion.
    int id = m_idEditado;
    const bool novo = id == 0;
    if (!mostra(grava(id)))
        return false;
    if (novo)
        UltCod_Inserido = id;
    PanelFicha->setVisible(false);
    carrega();
    // carrega() selected the first row, so the saved record is found again by key: after including
    // code 17, the row whose first column reads 17 becomes current. If no row has the key, the
    // first stays selected.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text().toInt() == id)
            grid->selectRow(r);
    return true;
}

void TFormCadCatalogo::BitBtnExcluirClick()
{
    const int r = grid->currentRow();
    if (r < 0)
        return;
    const QString descricao = grid->item(r, 1)->text();
    if (shared::CaixaMensagem(perguntaExclusao(descricao), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The list is reloaded whatever the outcome. The description goes along because the grid-level
    // deletion passes it on; the other forms ignore it.
    mostra(exclui(chaveAtual(), descricao));
    carrega();
}

QString TFormCadCatalogo::perguntaExclusao(const QString &descricao) const
{
    return QStringLiteral("Excluir o cadastro: ") + descricao + QStringLiteral("? ");
}

// --- groups, subgroups, grid levels

TFormCadGrupos::TFormCadGrupos(platform::db::Connection &conexao, QWidget *parent)
    : TFormCadCatalogo(conexao, QStringLiteral("Cadastro de Grupos do Estoque"), parent)
{
    setObjectName(QStringLiteral("FormCadGrupos"));
    carrega();
}

void TFormCadGrupos::showEvent(QShowEvent *e)
{
    // With aIncluir the form opens ready to include a group. Spontaneous show events come from the
    // window system, as when a minimized window is restored, and must not open the panel; one
    // already open is left alone so that its text is not cleared.
    TFormCadCatalogo::showEvent(e);
    if (aIncluir && !e->spontaneous() && PanelFicha->isHidden())
        BitBtnIncluirClick();
}

void TFormCadGrupos::carrega()
{
    linhas(TCatalogosProduto(m_conexao).Grupos());
}

TResultadoCadastro TFormCadGrupos::grava(int &id)
{
    return GravaGrupo(m_conexao, id, KvDBEditDescricao->text());
}

TResultadoCadastro TFormCadGrupos::exclui(int id, const QString &)
{
    return ExcluiGrupo(m_conexao, id);
}

TfrmCadSubGrupos::TfrmCadSubGrupos(platform::db::Connection &conexao, QWidget *parent)
    : TFormCadCatalogo(conexao, QStringLiteral("Cadastro de SubGrupos do Estoque"), parent)
{
    setObjectName(QStringLiteral("frmCadSubGrupos"));
    dblbGrupo = new QComboBox;
    dblbGrupo->setObjectName(QStringLiteral("dblbGrupo"));
    btnUni_medidaIncluir = new QPushButton(QStringLiteral("..."));
    btnUni_medidaIncluir->setObjectName(QStringLiteral("btnUni_medidaIncluir"));
    btnUni_medidaIncluir->setToolTip(QStringLiteral("Abrir o cadastro de grupos"));
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(dblbGrupo, 1);
    grupo->addWidget(btnUni_medidaIncluir);
    static_cast<QFormLayout *>(layoutFicha())->insertRow(0, QStringLiteral("Grupo:"), grupo);
    connect(btnUni_medidaIncluir, &QPushButton::clicked, this, [this] { btnUni_medidaIncluirClick(); });
    carregaGrupos();
    carrega();
}

void TfrmCadSubGrupos::carregaGrupos()
{
    // The choice survives the refill by key, not by position, since the list may have gained or
    // lost groups. Nothing chosen, as on the first call, or a key no longer listed ends in index
    // -1, no group.
    const QVariant escolhido = dblbGrupo->currentData();
    dblbGrupo->clear();
    for (const QStringList &grupo : TCatalogosProduto(m_conexao).Grupos())
        dblbGrupo->addItem(grupo[1], grupo[0].toInt());
    dblbGrupo->setCurrentIndex(escolhido.isValid() ? dblbGrupo->findData(escolhido) : -1);
}

void TfrmCadSubGrupos::btnUni_medidaIncluirClick()
{
    {
        // The group form is destroyed at the end of this block, before the combo is refilled. A
        // group included there joins the list but is not chosen for the user: the earlier choice,
        // or none, remains.
        TFormCadGrupos grupos(m_conexao, this);
        grupos.aIncluir = true;
        grupos.exec();
    }
    carregaGrupos();
}

void TfrmCadSubGrupos::carrega()
{
    linhas(TCatalogosProduto(m_conexao).SubGrupos());
}

void TfrmCadSubGrupos::abreFicha(int id)
{
    // Cleared first so that a new subgroup, or one for which no group is found, does not show the
    // group of the record opened before.
    dblbGrupo->setCurrentIndex(-1);
    if (id <= 0)
        return;
    if (const std::optional<int> grupo = TCatalogosProduto(m_conexao).GrupoDoSubGrupo(id))
        dblbGrupo->setCurrentIndex(dblbGrupo->findData(*grupo));
}

TResultadoCadastro TfrmCadSubGrupos::grava(int &id)
{
    return GravaSubGrupo(m_conexao, id, dblbGrupo->currentIndex() < 0 ? 0 : dblbGrupo->currentData().toInt(),
                         KvDBEditDescricao->text());
}

TResultadoCadastro TfrmCadSubGrupos::exclui(int id, const QString &)
{
    return ExcluiSubGrupo(m_conexao, id);
}

TFormCadGrade::TFormCadGrade(platform::db::Connection &conexao, int nivel, QWidget *parent)
    : TFormCadCatalogo(
          conexao, nivel == 1 ? QStringLiteral("Grade - Cor") : QStringLiteral("Grade - Tamanho"), parent),
      m_nivel(nivel)
{
    // Level 1 is the colour and level 2 the size. The same number selects the rows in carrega()
    // and goes along with saves and deletions, so the two lists do not mix.
    setObjectName(nivel == 1 ? QStringLiteral("FormCadGradeCor") : QStringLiteral("FormCadGradeTamanho"));
    DBCheckBoxStatus = new QCheckBox(QStringLiteral("Ativo"));
    DBCheckBoxStatus->setObjectName(QStringLiteral("DBCheckBoxStatus"));
    static_cast<QFormLayout *>(layoutFicha())->insertRow(1, QString(), DBCheckBoxStatus);
    // The base built two columns; the third must exist before the labels are set and before
    // carrega(), because Preenche writes the status into column 2.
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("Código"),
                                     nivel == 1 ? QStringLiteral("Cor") : QStringLiteral("Tamanho"),
                                     QStringLiteral("Status")});
    carrega();
}

void TFormCadGrade::carrega()
{
    linhas(TCatalogosProduto(m_conexao).NiveisGrade(m_nivel));
}

void TFormCadGrade::abreFicha(int id)
{
    const int r = grid->currentRow();
    // The status comes from the list, not from a query, which works because the base calls this
    // while the edited row is still current. New levels start active, and a status other than "I"
    // counts as active.
    DBCheckBoxStatus->setChecked(id <= 0 || r < 0 || grid->item(r, 2)->text() != QLatin1String("I"));
}

TResultadoCadastro TFormCadGrade::grava(int &id)
{
    return GravaNivelGrade(m_conexao, m_nivel, id, KvDBEditDescricao->text(), DBCheckBoxStatus->isChecked());
}

QString TFormCadGrade::perguntaExclusao(const QString &descricao) const
{
    return QStringLiteral("Excluir ") + descricao + QStringLiteral(" ? ");
}

TResultadoCadastro TFormCadGrade::exclui(int id, const QString &descricao)
{
    return ExcluiNivelGrade(m_conexao, m_nivel, id, descricao);
}

TFormCadGradeNiveis::TFormCadGradeNiveis(platform::db::Connection &conexao, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCadGrade"));
    setWindowTitle(QStringLiteral("Cadastro de Grade"));
    auto *raiz = new QHBoxLayout(this);
    cores = new TFormCadGrade(conexao, 1, this);
    tamanhos = new TFormCadGrade(conexao, 2, this);
    for (TFormCadGrade *nivel : {cores, tamanhos}) {
        // A dialog is a window of its own even with a parent; as plain widgets the two forms sit
        // side by side in this layout, each with its own list, panel and buttons.
        nivel->setWindowFlags(Qt::Widget);
        raiz->addWidget(nivel);
    }
    resize(920, 400);
}

// --- units of measure

TFormCadUni_Medidas::TFormCadUni_Medidas(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadUni_Medidas"));
    setWindowTitle(QStringLiteral("Cadastro de Unidades de Medida"));
    auto *raiz = new QVBoxLayout(this);
    tbUnidades = new QTabBar;
    tbUnidades->setObjectName(QStringLiteral("tbUnidades"));
    tbUnidades->addTab(QStringLiteral("Unidades de Medida"));
    tbUnidades->addTab(QStringLiteral("Fatores de Conversão"));
    chkExibirInativas = new QCheckBox(QStringLiteral("Exibir Inativas"));
    chkExibirInativas->setObjectName(QStringLiteral("chkExibirInativas"));
    {
        auto *abas = new QHBoxLayout;
        abas->addWidget(tbUnidades);
        abas->addStretch();
        abas->addWidget(chkExibirInativas);
        raiz->addLayout(abas);
    }
    grid = Lista({QStringLiteral("Unidade"), QStringLiteral("Descrição"), QStringLiteral("Operação"),
                  QStringLiteral("Conversor"), QStringLiteral("Status")});
    raiz->addWidget(grid);
    // Each tab returns to the row it showed last: the first when none, the last when the list became shorter.
    connect(tbUnidades, &QTabBar::currentChanged, this, [this](int aba) {
        // The grid still holds the rows of the tab being left, so its position is stored under the
        // old m_aba before carrega() refills it. If tab 0 was at row 5 and now has 3 rows, the
        // return gives qBound(0, 5, 2), row 2; a stored -1 becomes 0.
        m_linhaDaAba[m_aba] = grid->currentRow();
        m_aba = qBound(0, aba, 1);
        carrega();
        if (grid->rowCount() > 0)
            grid->setCurrentCell(qBound(0, m_linhaDaAba[m_aba], grid->rowCount() - 1), 0);
    });
    shared::InstalaIgnoraCtrlDelete(grid);
    connect(chkExibirInativas, &QCheckBox::toggled, this, [this] { carrega(); });
    pnlFicha = new QWidget;
    pnlFicha->setObjectName(QStringLiteral("pnlFicha"));
    auto *ficha = new QFormLayout(pnlFicha);
    edtUnidade = new QLineEdit;
    edtUnidade->setObjectName(QStringLiteral("edtUnidade"));
    edtUnidade->setMaxLength(3);
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(30);
    cbOperacao = new QComboBox;
    cbOperacao->setObjectName(QStringLiteral("cbOperacao"));
    // The data values 0 and 1 equal the positions in the list; mostraLinhaAtual() relies on that
    // when it sets the index from the unit's operation.
    cbOperacao->addItem(QStringLiteral("Multiplicar"), 0);
    cbOperacao->addItem(QStringLiteral("Dividir"), 1);
    edtConversor = new QLineEdit(QStringLiteral("1,0000"));
    edtConversor->setObjectName(QStringLiteral("edtConversor"));
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"));
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->setChecked(true);
    chkVendaFracionada = new QCheckBox(QStringLiteral("Venda Fracionada"));
    chkVendaFracionada->setObjectName(QStringLiteral("chkVendaFracionada"));
    chkVendaFracionada->setChecked(true);
    ficha->addRow(QStringLiteral("Unidade:"), edtUnidade);
    ficha->addRow(QStringLiteral("Descrição:"), edtDescricao);
    ficha->addRow(QStringLiteral("Operação:"), cbOperacao);
    ficha->addRow(QStringLiteral("Conversor:"), edtConversor);
    pnlUnidadeEx = new QWidget;
    pnlUnidadeEx->setObjectName(QStringLiteral("pnlUnidadeEx"));
    {
        auto *ex = new QHBoxLayout(pnlUnidadeEx);
        ex->setContentsMargins(0, 0, 0, 0);
        ex->addWidget(new QLabel(QStringLiteral("Unidade Ex.:")));
        edtUnidadeEx = new QLineEdit;
        edtUnidadeEx->setObjectName(QStringLiteral("edtUnidadeEx"));
        edtUnidadeEx->setMaxLength(6);
        ex->addWidget(edtUnidadeEx, 1);
        auto *info = new QPushButton(QStringLiteral("?"));
        info->setObjectName(QStringLiteral("btnInfoUnidadeEx"));
        ex->addWidget(info);
        connect(info, &QPushButton::clicked, this, [] {
            shared::MostraMensagem(
                QStringLiteral("Campo: Unidade de Exportação. \r\rCampo obrigatório para emissão "
                               "de notas fiscais eletrônicas de Exportação."),
                platform::MessageKind::Information);
        });
    }
    ficha->addRow(pnlUnidadeEx);
    // Only a plain unit (converter 1) has an export unit.
    connect(edtConversor, &QLineEdit::textChanged, this,
            [this] { pnlUnidadeEx->setVisible(LeValor(edtConversor->text()) == Currency(1)); });
    ficha->addRow(QString(), chkAtivo);
    ficha->addRow(QString(), chkVendaFracionada);
    {
        auto *botoesFicha = new QHBoxLayout;
        botoesFicha->addStretch();
        BitBtnOKFicha = Botao(botoesFicha, "BitBtnOKFicha", QStringLiteral("OK"));
        BitBtnCancelarFicha = Botao(botoesFicha, "BitBtnCancelarFicha", QStringLiteral("Cancelar"));
        ficha->addRow(botoesFicha);
    }
    auto *botoes = new QHBoxLayout;
    BitBtnIncluir = Botao(botoes, "BitBtnIncluir", QStringLiteral("Incluir"));
    BitBtnAlterar = Botao(botoes, "BitBtnAlterar", QStringLiteral("Alterar"));
    BitBtnExcluir = Botao(botoes, "BitBtnExcluir", QStringLiteral("Excluir"));
    btnSimular = Botao(botoes, "btnSimular", QStringLiteral("Simular"));
    botoes->addStretch();
    raiz->addLayout(botoes);
    raiz->addWidget(pnlFicha);
    pnlFicha->hide();
    BitBtnExcluir->setEnabled(false);
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TFormCadUni_Medidas::BitBtnIncluirClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFormCadUni_Medidas::BitBtnAlterarClick);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFormCadUni_Medidas::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormCadUni_Medidas::BitBtnExcluirClick);
    connect(BitBtnOKFicha, &QPushButton::clicked, this, &TFormCadUni_Medidas::BitBtnOKFichaPainelClick);
    connect(BitBtnCancelarFicha, &QPushButton::clicked, this, &TFormCadUni_Medidas::BitBtnCancelarFichaClick);
    connect(btnSimular, &QPushButton::clicked, this, [this] {
        // The simulator takes its factor from the panel's fields even though the panel is hidden:
        // they follow the current row.
        TFSimulaFatorConversao simulador(cbOperacao->currentData().toInt(), LeValor(edtConversor->text()),
                                         this);
        simulador.exec();
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        // While the panel is open its fields hold the user's edits; the reload after a save also
        // changes the current row and must not overwrite them.
        if (!pnlFicha->isVisible())
            mostraLinhaAtual();
    });
    // Entering or leaving the conversion-factor tab frees "Alterar" and "Excluir" when a row is current;
    // showing that tab takes the hint away.
    connect(tbUnidades, &QTabBar::currentChanged, this, [this](int aba) {
        // Slots run in the order they were connected, so this one sees the row that the earlier
        // currentChanged handler has restored. Connected before it, it would judge the row of the
        // tab being left.
        const bool linha = grid->currentRow() >= 0;
        BitBtnAlterar->setEnabled(linha);
        BitBtnExcluir->setEnabled(linha);
        if (aba == 1)
            lblDicaFatores->hide();
    });
    // a balloon of its own over the window, pointing at the tab
    lblDicaFatores = new QLabel(QStringLiteral("↖Nova guia para melhor organização!"), this,
                                Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    lblDicaFatores->setObjectName(QStringLiteral("lblDicaFatores"));
    lblDicaFatores->setStyleSheet(
        QStringLiteral("background: #FFFFE1; border: 1px solid #767676; padding: 3px; color: black;"));
    lblDicaFatores->hide();
    carrega();
    resize(560, 420);
}

void TFormCadUni_Medidas::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The rest runs once per form: showing it again does not log another use, change the tab or
    // bring the hint back.
    if (m_aberto)
        return;
    m_aberto = true;
    if (bFocarFatores)
        tbUnidades->setCurrentIndex(1);
    // One use of the units registration (product module); the hint shows while it was used at most 10 times.
    shared::RegistraUsoRecurso(kModuloEstoqueUso, shared::trec158_Cadastro_Unidades_Medida);
    if (tbUnidades->currentIndex() != 1 &&
        shared::QuantidadeUsoRecurso(m_conexao, kModuloEstoqueUso,
                                     shared::trec158_Cadastro_Unidades_Medida) <= 10) {
        const QRect aba = tbUnidades->tabRect(1);
        lblDicaFatores->adjustSize();
        // The tab's rectangle is in the tab bar's coordinates and the hint is placed in the
        // screen's, hence mapToGlobal. A tab with left 120, width 140 and bottom 24 gives the
        // point 190, 26, just under its middle.
        lblDicaFatores->move(tbUnidades->mapToGlobal(QPoint(aba.left() + aba.width() / 2, aba.bottom() + 2)));
        lblDicaFatores->raise();
        lblDicaFatores->show();
    }
    BitBtnIncluir->setFocus();
}

void TFormCadUni_Medidas::keyPressEvent(QKeyEvent *evento)
{
    QWidget *foco = QApplication::focusWidget();
    switch (evento->key()) {
    case Qt::Key_F1:
        shared::AbreAjuda(QStringLiteral("cadastros.htm"));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks through the fields like Tab; without this, QDialog would press its default
        // button. On a button or the list it falls through to the dialog's own handling.
        if (foco && !qobject_cast<QAbstractButton *>(foco) && foco != grid) {
            focusNextChild();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows change field just from a line edit, so the operation combo and the grid keep
        // them for moving through their own rows.
        if (qobject_cast<QLineEdit *>(foco)) {
            evento->key() == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(evento);
}

void TFormCadUni_Medidas::closeEvent(QCloseEvent *evento)
{
    lblDicaFatores->hide();
    QDialog::closeEvent(evento);
}

// Fills the panel from the database by the code in column 0, since the list lacks the
// fractional-sale flag and the export unit. Without a row, or when the unit is not found, the
// fields keep what they had.
void TFormCadUni_Medidas::mostraLinhaAtual()
{
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0))
        return;
    const std::optional<TUnidadeMedida> u =
        TCatalogosProduto(m_conexao).UnidadeMedida(grid->item(r, 0)->text());
    if (!u)
        return;
    edtUnidade->setText(u->unidade);
    edtDescricao->setText(u->descricao);
    cbOperacao->setCurrentIndex(u->operacao);
    edtConversor->setText(platform::FormatFloat(QStringLiteral("0.0000"), u->conversor));
    // An empty status counts as active and an empty flag as fractional: just "I" and "N" clear the
    // boxes.
    chkAtivo->setChecked(u->status != QLatin1String("I"));
    chkVendaFracionada->setChecked(u->vendaFracionada != QLatin1String("N"));
    edtUnidadeEx->setText(u->unidadeEx);
}

// Locks the list, the tabs and the buttons so that the user cannot change the current row under
// the open panel. The window grows to fit the panel but keeps a greater height it already has;
// BitBtnCancelarFichaClick lifts the locks.
void TFormCadUni_Medidas::abrePainel()
{
    tbUnidades->setEnabled(false);
    chkExibirInativas->setEnabled(false);
    grid->setEnabled(false);
    for (QPushButton *b : {BitBtnIncluir, BitBtnAlterar, BitBtnExcluir, btnSimular})
        b->setEnabled(false);
    pnlFicha->show();
    resize(width(), qMax(height(), sizeHint().height()));
}

void TFormCadUni_Medidas::BitBtnIncluirClick()
{
    m_nova = true;
    edtUnidade->clear();
    edtDescricao->clear();
    cbOperacao->setCurrentIndex(0);
    edtConversor->setText(QStringLiteral("1,0000"));
    chkAtivo->setChecked(true);
    chkVendaFracionada->setChecked(true);
    edtUnidadeEx->clear();
    // An earlier Alterar may have left these disabled: the code, the fields locked for a unit in
    // use, or the status of "UN". Alterar does not touch the enabled state of the fractional-sale
    // box, so it is not listed.
    for (QWidget *w :
         std::initializer_list<QWidget *>{edtUnidade, edtDescricao, cbOperacao, edtConversor, chkAtivo})
        w->setEnabled(true);
    abrePainel();
    edtUnidade->setFocus();
}

void TFormCadUni_Medidas::BitBtnAlterarClick()
{
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0))
        return;
    m_nova = false;
    mostraLinhaAtual();
    const QString unidade = grid->item(r, 0)->text().trimmed();
    // A text here means the unit is in use: description, operation and converter are then locked,
    // while fractional sale and export unit can still change.
    const QString uso = UsoUnidadeMedida(m_conexao, unidade, false);
    if (!uso.isEmpty())
        shared::MostraMensagem(MensagemUsoCadastro(uso), platform::MessageKind::Warning);
    edtUnidade->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{edtDescricao, cbOperacao, edtConversor})
        w->setEnabled(uso.isEmpty());
    const bool un = unidade.compare(QLatin1String("UN"), Qt::CaseInsensitive) == 0;
    // "UN", in any letter case, cannot be deactivated through this panel: its box is ticked and
    // locked. This must come after mostraLinhaAtual(), which sets the box from the stored status.
    if (un)
        chkAtivo->setChecked(true);
    chkAtivo->setEnabled(!un);
    abrePainel();
    (uso.isEmpty() ? static_cast<QWidget *>(edtDescricao) : chkAtivo)->setFocus();
}

void TFormCadUni_Medidas::BitBtnOKFichaPainelClick()
{
    // m_nova decides between inclusion and change. Closing is shared with Cancel, which leaves the
    // focus on the list, so it moves to Incluir afterwards; on failure the panel stays open with
    // the typed values.
    if (BitBtnOKFichaClick(m_nova)) {
        BitBtnCancelarFichaClick();
        BitBtnIncluir->setFocus();
    }
}

void TFormCadUni_Medidas::BitBtnCancelarFichaClick()
{
    // Hidden before the reload below: the row handler skips an open panel, and after a cancel it
    // has to replace the discarded text with the current row's values, which the simulator reads.
    pnlFicha->hide();
    tbUnidades->setEnabled(true);
    chkExibirInativas->setEnabled(true);
    grid->setEnabled(true);
    for (QPushButton *b : {BitBtnIncluir, BitBtnAlterar, btnSimular})
        b->setEnabled(true);
    BitBtnExcluir->setEnabled(grid->currentRow() >= 0);
    carrega();
    adjustSize();
    grid->setFocus();
}

void TFormCadUni_Medidas::carrega()
{
    const bool fatores = tbUnidades->currentIndex() == 1;
    QList<QStringList> linhas;
    for (const QStringList &l : TCatalogosProduto(m_conexao).UnidadesMedida()) {
        const bool simples =
            QString(l.value(3)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() == 1.0;
        // Converter 1 belongs to tab 0, anything else to tab 1: "1,0000" makes simples true and is
        // skipped when fatores is true, "12,0000" is skipped when it is false. Inactive units also
        // need the box ticked.
        if (simples == fatores || (!chkExibirInativas->isChecked() && l.value(4) == QLatin1String("I")))
            continue;
        linhas << l;
    }
    Preenche(grid, linhas);
    // A plain unit has neither operation nor converter to show.
    grid->setColumnHidden(2, !fatores);
    grid->setColumnHidden(3, !fatores);
}

bool TFormCadUni_Medidas::BitBtnOKFichaClick(bool nova)
{
    TUnidadeMedida u;
    // Code and export unit are saved in capitals without outer spaces: " cx " becomes "CX". A
    // converter that cannot be read goes on as 0.
    u.unidade = edtUnidade->text().trimmed().toUpper();
    u.descricao = edtDescricao->text().trimmed();
    u.conversor = LeValor(edtConversor->text());
    u.operacao = cbOperacao->currentData().toInt();
    u.status = chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    u.vendaFracionada = chkVendaFracionada->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    u.unidadeEx = edtUnidadeEx->text().trimmed().toUpper();
    const TResultadoCadastro r = GravaUnidadeMedida(m_conexao, u, nova);
    if (!r.mensagem.isEmpty())
        shared::MostraMensagem(r.mensagem, r.tipo);
    if (!r.gravado) {
        // snovaunidade holds the code of the last unit included: a failed inclusion empties it, a
        // change to an existing unit leaves it as it was.
        if (nova)
            snovaunidade.clear();
        if (auto *w = findChild<QWidget *>(r.foco))
            w->setFocus();
        return false;
    }
    if (nova)
        snovaunidade = u.unidade;
    carrega();
    return true;
}

void TFormCadUni_Medidas::BitBtnExcluirClick()
{
    const int r = grid->currentRow();
    if (r < 0)
        return;
    if (shared::CaixaMensagem(
            QStringLiteral("Excluir a Unidade de Medida ") + grid->item(r, 1)->text() + QStringLiteral(" ? "),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The question shows the description, but the deletion goes by the code in column 0; the list
    // is reloaded even when nothing was deleted.
    const TResultadoCadastro res = ExcluiUnidadeMedida(m_conexao, grid->item(r, 0)->text());
    if (!res.mensagem.isEmpty())
        shared::MostraMensagem(res.mensagem, res.tipo);
    carrega();
}

TFSimulaFatorConversao::TFSimulaFatorConversao(int iOperacao, Currency cConversor, QWidget *parent)
    : QDialog(parent), m_operacao(iOperacao), m_conversor(cConversor)
{
    setObjectName(QStringLiteral("FSimulaFatorConversao"));
    setWindowTitle(QStringLiteral("Simular Fator de Conversão"));
    auto *f = new QFormLayout(this);
    // Operation 1 reads as division and other values as multiplication, matching the data kept in
    // the units form's cbOperacao.
    lblFator = new QLabel(QStringLiteral("Fator de Conversão: %1 por %2")
                              .arg(iOperacao == 1 ? QStringLiteral("Dividir") : QStringLiteral("Multiplicar"),
                                   platform::FormatFloat(QStringLiteral("0.####"), cConversor)));
    f->addRow(lblFator);
    edtQtdComprada = new QLineEdit(QStringLiteral("0"));
    edtQtdComprada->setMaxLength(15);
    edtCustoCompra = new QLineEdit(QStringLiteral("0"));
    edtCustoCompra->setMaxLength(15);
    edtQtdConvertida = new QLineEdit;
    edtQtdConvertida->setReadOnly(true);
    edtCustoFator = new QLineEdit;
    edtCustoFator->setReadOnly(true);
    f->addRow(QStringLiteral("Qtd Comprada:"), edtQtdComprada);
    f->addRow(QStringLiteral("Custo Compra:"), edtCustoCompra);
    f->addRow(QStringLiteral("Qtd Convertida:"), edtQtdConvertida);
    f->addRow(QStringLiteral("Custo Fator:"), edtCustoFator);
    connect(edtQtdComprada, &QLineEdit::textChanged, this, &TFSimulaFatorConversao::calcula);
    connect(edtCustoCompra, &QLineEdit::textChanged, this, &TFSimulaFatorConversao::calcula);
    calcula();
}

void TFSimulaFatorConversao::calcula()
{
    // Runs on each change of either input, so half-typed text is normal: LeValor turns what it
    // cannot read into 0. When SimulaFatorConversao returns false, the last results stay on view.
    Currency qtd, custo;
    if (!SimulaFatorConversao(m_operacao, m_conversor, LeValor(edtQtdComprada->text()),
                              LeValor(edtCustoCompra->text()), &qtd, &custo))
        return;
    edtQtdConvertida->setText(platform::FormatFloat(QStringLiteral(",0.0000"), qtd));
    edtCustoFator->setText(platform::FormatFloat(QStringLiteral(",0.0000"), custo));
}

TformCadastroLocaisEstoque::TformCadastroLocaisEstoque(platform::db::Connection &conexao, QWidget *parent)
    : TFormCadCatalogo(conexao, QStringLiteral("Locais do Estoque"), parent)
{
    setObjectName(QStringLiteral("formCadastroLocaisEstoque"));
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status")});
    KvDBEditDescricao->setMaxLength(60);
    cbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    cbAtivo->setObjectName(QStringLiteral("cbAtivo"));
    cbAtivo->setChecked(true);
    static_cast<QFormLayout *>(layoutFicha())->addRow(QString(), cbAtivo);
    carrega();
}

void TformCadastroLocaisEstoque::carrega()
{
    linhas(TCatalogosProduto(m_conexao).LocaisEstoque());
}

void TformCadastroLocaisEstoque::abreFicha(int id)
{
    // Ticked first, which serves a new location and one whose status is not found. The stored
    // status is then queried by key, unlike the grid levels, which take it from the list.
    cbAtivo->setChecked(true);
    if (id <= 0)
        return;
    if (const std::optional<QString> status = TCatalogosProduto(m_conexao).StatusLocalEstoque(id))
        cbAtivo->setChecked(*status != QLatin1String("I"));
}

TResultadoCadastro TformCadastroLocaisEstoque::grava(int &id)
{
    // A new location enters with key 0; the base uses the key left in the same reference to select
    // the row after reloading.
    return GravaLocalEstoque(m_conexao, id, KvDBEditDescricao->text(), cbAtivo->isChecked());
}

TResultadoCadastro TformCadastroLocaisEstoque::exclui(int id, const QString &)
{
    // Nothing is asked or shown here: the base has already confirmed with the user, and it shows
    // the returned message and reloads the list.
    return ExcluiLocalEstoque(m_conexao, id);
}

} // namespace tavil::backoffice
