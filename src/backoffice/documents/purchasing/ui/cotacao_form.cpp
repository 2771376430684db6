/*
 * Edits one purchase quotation: its dates and texts, the items wanted and the suppliers to be
 * asked. m_cotacao holds the working state; item and supplier actions change it in memory, then
 * redraw their grid from it, and only btngravarClick writes to the database. The header fields are
 * loaded by FormShow and copied back to m_cotacao just before saving. Entries that are not visible
 * stay in the vectors but get no row, so grid rows and vector positions can differ and each row
 * stores its own index. After each redraw or change of current row, habilita() works out again
 * which buttons apply.
 */
#include "backoffice/documents/purchasing/ui/cotacao_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchasing/cotacao_regras.h"
#include "backoffice/documents/purchasing/cotacao_relatorio.h"
#include "backoffice/documents/purchasing/ordem_dados.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/cotacao_pecas.h"
#include "platform/core/format.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchasing {

// The three function members are defaults that can be replaced after construction: how the item
// dialog runs, how a report is shown and where the current time comes from. Data is loaded later,
// in FormShow, so icodigo can still be set in between.
TFormCompra_cotacao::TFormCompra_cotacao(platform::db::Connection &conexao, int idFuncionario,
                                         QWidget *parent)
    : TFPadraoFormGeral(parent, &conexao), m_conexao(conexao), m_idFuncionario(idFuncionario)
{
    setObjectName(QStringLiteral("FormCompra_cotacao"));
    setTitleCaption(QStringLiteral("Cotação de compra"));
    ExecutaDialogoItem = [](TFormCompra_Orcamento_Edicao &d) { return d.exec(); };
    MostraRelatorio = PreVisualizacao(this);
    Agora = RelogioServidor(m_conexao);
    montaTela();
}

void TFormCompra_cotacao::montaTela()
{
    auto *v = new QVBoxLayout(Conteudo());
    auto *dados = new QGroupBox(QStringLiteral("Dados Principais"), Conteudo());
    auto *g = new QGridLayout(dados);
    edtCodigo = CriaCampo(dados, "edtCodigo");
    edtCodigo->setReadOnly(true);
    edtData = CriaCampo(dados, "edtData");
    // The masks fix the separators so that the text matches the dd/MM/yyyy and HH:mm formats
    // parsed on saving. A field left incomplete fails to parse there.
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtHora = CriaCampo(dados, "edtHora");
    edtHora->setInputMask(QStringLiteral("99:99;_"));
    edtDataLimite = CriaCampo(dados, "edtDataLimite");
    edtDataLimite->setInputMask(QStringLiteral("99/99/9999;_"));
    edtHoraLimite = CriaCampo(dados, "edtHoraLimite");
    edtHoraLimite->setInputMask(QStringLiteral("99:99;_"));
    memoTitulo = new QPlainTextEdit(dados);
    memoTitulo->setObjectName(QStringLiteral("memoTitulo"));
    memoTitulo->setMaximumHeight(44);
    // Tab moves on to the next control instead of putting a tab character in the text.
    memoTitulo->setTabChangesFocus(true);
    memoObs = new QPlainTextEdit(dados);
    memoObs->setObjectName(QStringLiteral("memoObs"));
    memoObs->setMaximumHeight(36);
    memoObs->setTabChangesFocus(true);
    g->addWidget(new QLabel(QStringLiteral("Número"), dados), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Data"), dados), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), dados), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Limite Resposta"), dados), 0, 3, 1, 2);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(edtData, 1, 1);
    g->addWidget(edtHora, 1, 2);
    g->addWidget(edtDataLimite, 1, 3);
    g->addWidget(edtHoraLimite, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Título / Observações"), dados), 0, 5);
    g->addWidget(memoTitulo, 1, 5, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Observações do comprador"), dados), 2, 0, 1, 2);
    g->addWidget(memoObs, 3, 0, 1, 6);
    g->setColumnStretch(5, 1);
    v->addWidget(dados);

    FREstoque_pesquisa1 = new TFREstoque_pesquisa(m_conexao, Conteudo());
    // The stock search does not touch the quotation itself; it hands the product and quantity to
    // IncluiProduto.
    FREstoque_pesquisa1->IncluiNaCotacao = [this](const TProdutoEstoque &p, int q) { IncluiProduto(p, q); };
    v->addWidget(FREstoque_pesquisa1);

    const auto botao = [this](const char *nome, const QString &texto, QWidget *pai) {
        auto *b = new QPushButton(texto, pai);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    auto *meio = new QHBoxLayout;
    auto *itens = new QGroupBox(QStringLiteral("Itens da Cotação"), Conteudo());
    auto *li = new QVBoxLayout(itens);
    gridItens = CriaGrade(itens, "gridItens",
                          {QStringLiteral("Código"), QStringLiteral("Produto/Serviço"),
                           QStringLiteral("Apres."), QStringLiteral("Quant."), QStringLiteral("Marca")});
    gridItens->setColumnWidth(1, 230);
    // Lets eventFilter see the grid's key presses before the grid handles them.
    gridItens->installEventFilter(this);
    li->addWidget(gridItens);
    auto *bi = new QHBoxLayout;
    btnIncluirItem = botao("btnIncluirItem", QStringLiteral("Incluir"), itens);
    btnAlterarItem = botao("btnAlterarItem", QStringLiteral("Alterar"), itens);
    btnExcluirItem = botao("btnExcluirItem", QStringLiteral("Excluir"), itens);
    for (QPushButton *b : {btnIncluirItem, btnAlterarItem, btnExcluirItem})
        bi->addWidget(b);
    li->addLayout(bi);
    meio->addWidget(itens, 3);

    auto *forn = new QGroupBox(QStringLiteral("Seleção dos fornecedores"), Conteudo());
    auto *lf = new QVBoxLayout(forn);
    auto *escolha = new QHBoxLayout;
    dblFornecedor = new QComboBox(forn);
    dblFornecedor->setObjectName(QStringLiteral("dblFornecedor"));
    btnSelecionar = botao("btnSelecionar", QStringLiteral("Selecionar"), forn);
    escolha->addWidget(dblFornecedor, 1);
    escolha->addWidget(btnSelecionar);
    lf->addLayout(escolha);
    lf->addWidget(new QLabel(QStringLiteral("Fornecedores selecionados:"), forn));
    gridFornecedores =
        CriaGrade(forn, "gridFornecedores", {QStringLiteral("Código"), QStringLiteral("Nome")});
    lf->addWidget(gridFornecedores);
    btnExcluirFornecedor = botao("btnExcluirFornecedor", QStringLiteral("Excluir"), forn);
    btnPreferenciais =
        botao("btnPreferenciais", QStringLiteral("Selecionar os fornecedores preferenciais"), forn);
    btnHistorico =
        botao("btnHistorico", QStringLiteral("Selecionar os fornecedores do histórico de compras"), forn);
    btnEnviarEmail = botao("btnEnviarEmail", QStringLiteral("Enviar por e-mail"), forn);
    btnEmailTodos = botao("btnEmailTodos", QStringLiteral("E-mail para todos"), forn);
    // The two e-mail buttons have no click handler connected; they stay disabled and their tooltip
    // says the function isn't available.
    for (QPushButton *b : {btnEnviarEmail, btnEmailTodos}) {
        b->setEnabled(false);
        b->setToolTip(shared::kTextoNaoDisponivel);
    }
    for (QPushButton *b : {btnExcluirFornecedor, btnPreferenciais, btnHistorico})
        lf->addWidget(b);
    auto *be = new QHBoxLayout;
    be->addWidget(btnEnviarEmail);
    be->addWidget(btnEmailTodos);
    lf->addLayout(be);
    meio->addWidget(forn, 2);
    v->addLayout(meio, 1);

    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"), Conteudo());
    v->addWidget(btnImprimir, 0, Qt::AlignLeft);

    // Signals are connected once all the controls exist, because habilita() touches buttons from
    // every section, down to btnImprimir, which is built last.
    connect(btnIncluirItem, &QPushButton::clicked, this, &TFormCompra_cotacao::btnIncluirItemClick);
    connect(btnAlterarItem, &QPushButton::clicked, this, &TFormCompra_cotacao::btnAlterarItemClick);
    connect(btnExcluirItem, &QPushButton::clicked, this, &TFormCompra_cotacao::btnExcluirItemClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFormCompra_cotacao::btnSelecionarClick);
    connect(btnExcluirFornecedor, &QPushButton::clicked, this,
            &TFormCompra_cotacao::btnExcluirFornecedorClick);
    connect(btnPreferenciais, &QPushButton::clicked, this, &TFormCompra_cotacao::btnPreferenciaisClick);
    connect(btnHistorico, &QPushButton::clicked, this, &TFormCompra_cotacao::btnHistoricoClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFormCompra_cotacao::btnImprimirClick);
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarItemClick(); });
    // Moving to another row changes what the buttons may do, so both grids call habilita() on it.
    connect(gridItens, &QTableWidget::currentCellChanged, this, [this] { habilita(); });
    connect(gridFornecedores, &QTableWidget::currentCellChanged, this, [this] { habilita(); });
    // Sorting reorders the rows only, not m_cotacao.itens. The index stored in the first cell
    // moves with its row, so itemAtual() still finds the right item.
    connect(gridItens->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { gridItens->sortItems(coluna); });
    StatusBar1->hide();
    resize(1100, 700);
}

// Depends on icodigo, which must be set before the window is shown: above 0 loads that quotation,
// otherwise a new one is prepared with default dates. The lists come first and the fields are
// filled last, from m_cotacao in both cases.
void TFormCompra_cotacao::FormShow()
{
    TFPadraoFormGeral::FormShow();
    dblFornecedor->clear();
    // Filling an empty combo box selects its first entry, so the choice is cleared after the loop
    // and the user has to pick a supplier.
    for (const TFornecedorAtivo &f : FornecedoresAtivos(m_conexao))
        dblFornecedor->addItem(f.nome, f.id);
    dblFornecedor->setCurrentIndex(-1);
    // Read once per showing and passed to each item dialog, so adding several items does not query
    // the products again.
    m_produtos = ProdutosEstoqueCotacao(m_conexao);
    if (icodigo > 0) {
        // When nothing is loaded, m_cotacao keeps its previous content.
        if (auto c = CarregaCotacao(m_conexao, icodigo))
            m_cotacao = *c;
    } else {
        const QDateTime agora = Agora();
        m_cotacao = TCotacaoCompra();
        m_cotacao.dtCotacao = agora.date();
        // Seconds are dropped, as the field shows only hours and minutes: 14:35:48 becomes 14:35,
        // the same value that is read back on saving.
        m_cotacao.hrCotacao = QTime(agora.time().hour(), agora.time().minute());
        m_cotacao.dtLimite = DataLimiteCotacao(agora.date());
        m_cotacao.hrLimite = HoraLimiteCotacao();
    }
    edtCodigo->setText(m_cotacao.id > 0 ? QString::number(m_cotacao.id) : QString());
    edtData->setText(m_cotacao.dtCotacao.toString(QStringLiteral("dd/MM/yyyy")));
    edtHora->setText(m_cotacao.hrCotacao.toString(QStringLiteral("HH:mm")));
    edtDataLimite->setText(m_cotacao.dtLimite.toString(QStringLiteral("dd/MM/yyyy")));
    edtHoraLimite->setText(m_cotacao.hrLimite.toString(QStringLiteral("HH:mm")));
    memoTitulo->setPlainText(m_cotacao.descricao);
    memoObs->setPlainText(m_cotacao.obsComprador);
    mostraItens(0);
    mostraFornecedores(0);
    memoTitulo->setFocus();
}

// Rebuilds the grid from the visible items; atual is a position in m_cotacao.itens, not a grid
// row. With items 0, 1 and 2 and item 1 hidden, the rows hold indexes 0 and 2, and atual 2 makes
// row 1 current.
void TFormCompra_cotacao::mostraItens(int atual)
{
    // Keeps currentCellChanged from firing on half-filled rows. The signal is therefore lost for
    // this redraw, so habilita() is called by hand at the end.
    QSignalBlocker bloqueio(gridItens);
    // Automatic sorting could move a row as soon as one of its cells is set, and linha would then
    // point to another row.
    gridItens->setSortingEnabled(false);
    gridItens->setRowCount(0);
    int linha = 0, linhaAtual = -1;
    for (std::size_t i = 0; i < m_cotacao.itens.size(); ++i) {
        const TItemCotacao &it = m_cotacao.itens[i];
        if (!it.visivel())
            continue;
        gridItens->insertRow(linha);
        DefineCelula(gridItens, linha, 0, QString::number(it.idIdentificador), true);
        DefineCelula(gridItens, linha, 1, it.prodServ);
        DefineCelula(gridItens, linha, 2, it.uniMedida);
        DefineCelula(gridItens, linha, 3, platform::FormatFloat(shared::sFormatoQtde, it.qtdItem), true);
        DefineCelula(gridItens, linha, 4, it.marca);
        // Must follow DefineCelula for column 0, which creates the item that carries the index.
        gridItens->item(linha, 0)->setData(Qt::UserRole, int(i));
        if (int(i) == atual)
            linhaAtual = linha;
        ++linha;
    }
    // If the wanted item is hidden or out of range, linhaAtual is still -1 and the last row
    // becomes current.
    DefineLinhaAtual(gridItens, linhaAtual, linha);
    habilita();
}

// Works like mostraItens, with atual as a position in m_cotacao.fornecedores.
void TFormCompra_cotacao::mostraFornecedores(int atual)
{
    QSignalBlocker bloqueio(gridFornecedores);
    gridFornecedores->setRowCount(0);
    int linha = 0, linhaAtual = -1;
    for (std::size_t i = 0; i < m_cotacao.fornecedores.size(); ++i) {
        const TFornecedorCotacao &f = m_cotacao.fornecedores[i];
        if (!f.visivel())
            continue;
        gridFornecedores->insertRow(linha);
        DefineCelula(gridFornecedores, linha, 0, QString::number(f.idFornecedor), true);
        DefineCelula(gridFornecedores, linha, 1, f.nome);
        gridFornecedores->item(linha, 0)->setData(Qt::UserRole, int(i));
        if (int(i) == atual)
            linhaAtual = linha;
        ++linha;
    }
    DefineLinhaAtual(gridFornecedores, linhaAtual, linha);
    habilita();
}

// Gives a position in m_cotacao.itens, or -1 when no row is current, so test it before using it as
// an index.
int TFormCompra_cotacao::itemAtual() const
{
    return IndiceDaLinha(gridItens);
}

int TFormCompra_cotacao::fornecedorAtual() const
{
    return IndiceDaLinha(gridFornecedores);
}

// The supplier buttons also need a current item, as the preferred and history lists are looked up
// for that item. Saving needs at least one visible item and one visible supplier; printing needs a
// completed save and a current supplier.
void TFormCompra_cotacao::habilita()
{
    const bool item = itemAtual() >= 0;
    for (QPushButton *b : {btnAlterarItem, btnExcluirItem, btnSelecionar, btnPreferenciais, btnHistorico})
        b->setEnabled(item);
    btnExcluirFornecedor->setEnabled(fornecedorAtual() >= 0);
    btngravar->setEnabled(m_cotacao.ItensVisiveis() > 0 && m_cotacao.FornecedoresVisiveis() > 0);
    btnImprimir->setEnabled(m_gravada && fornecedorAtual() >= 0);
}

void TFormCompra_cotacao::IncluiProduto(const TProdutoEstoque &produto, int quantidade)
{
    TItemCotacao i;
    i.idIdentificador = produto.idIdentificador;
    i.prodServ = produto.prodServ;
    // A product without a unit of measure enters as "UND", so the item does not get an empty unit.
    i.uniMedida = produto.uniMedida.isEmpty() ? QStringLiteral("UND") : produto.uniMedida;
    i.qtdItem = Currency(quantidade);
    m_cotacao.itens.push_back(i);
    // The new item is at the end of the vector, so size - 1 makes it the current row.
    mostraItens(int(m_cotacao.itens.size()) - 1);
}

// Opens a fresh dialog after each accepted item so that several can be entered in a row; only a
// result other than Accepted ends the loop. A replacement for ExecutaDialogoItem must therefore
// refuse at some point.
void TFormCompra_cotacao::btnIncluirItemClick()
{
    for (;;) {
        TFormCompra_Orcamento_Edicao dialogo(m_produtos, this);
        if (ExecutaDialogoItem(dialogo) != QDialog::Accepted)
            return;
        TItemCotacao i;
        dialogo.CopiaPara(i);
        m_cotacao.itens.push_back(i);
        mostraItens(int(m_cotacao.itens.size()) - 1);
    }
}

// The dialog works on its own fields, and the item changes only after it is accepted. CopiaPara
// writes the new values first, then AlteraItem is told which item changed.
void TFormCompra_cotacao::btnAlterarItemClick()
{
    const int indice = itemAtual();
    if (indice < 0)
        return;
    TFormCompra_Orcamento_Edicao dialogo(m_produtos, this);
    dialogo.CarregaItem(m_cotacao.itens[std::size_t(indice)]);
    if (ExecutaDialogoItem(dialogo) != QDialog::Accepted)
        return;
    dialogo.CopiaPara(m_cotacao.itens[std::size_t(indice)]);
    m_cotacao.AlteraItem(std::size_t(indice));
    mostraItens(indice);
}

void TFormCompra_cotacao::btnExcluirItemClick()
{
    const int indice = itemAtual();
    if (indice < 0)
        return;
    m_cotacao.ExcluiItem(std::size_t(indice));
    // If the removed item no longer has a row, the redraw falls back to the last row, and the
    // buttons are disabled when none is left.
    mostraItens(indice);
}

// The grid is redrawn only when AdicionaFornecedor reports true; otherwise the list and the
// current row stay as they are.
void TFormCompra_cotacao::btnSelecionarClick()
{
    if (m_cotacao.AdicionaFornecedor(IdDoCombo(dblFornecedor), dblFornecedor->currentText()))
        mostraFornecedores(int(m_cotacao.fornecedores.size()) - 1);
}

void TFormCompra_cotacao::btnExcluirFornecedorClick()
{
    const int indice = fornecedorAtual();
    if (indice < 0)
        return;
    m_cotacao.ExcluiFornecedor(std::size_t(indice));
    mostraFornecedores(indice);
}

// The result of each addition is ignored and the grid is redrawn once at the end. With no
// suppliers at all the position passed is -1, which is harmless because there is no row to select.
void TFormCompra_cotacao::adicionaPropostos(const std::vector<TFornecedorProposto> &lista)
{
    for (const TFornecedorProposto &f : lista)
        m_cotacao.AdicionaFornecedor(f.idFornecedor, f.nome);
    mostraFornecedores(int(m_cotacao.fornecedores.size()) - 1);
}

// Proposes suppliers for the current item only, not for the whole quotation; btnHistoricoClick
// does the same from its own source.
void TFormCompra_cotacao::btnPreferenciaisClick()
{
    const int indice = itemAtual();
    if (indice >= 0)
        adicionaPropostos(
            FornecedoresPreferenciais(m_conexao, m_cotacao.itens[std::size_t(indice)].idIdentificador));
}

void TFormCompra_cotacao::btnHistoricoClick()
{
    const int indice = itemAtual();
    if (indice >= 0)
        adicionaPropostos(
            FornecedoresHistorico(m_conexao, m_cotacao.itens[std::size_t(indice)].idIdentificador));
}

// Checks the typed header first and changes m_cotacao only once all checks pass. Each refusal
// shows a message, puts the focus on the field to correct and returns without writing.
void TFormCompra_cotacao::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const QDate data = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
    const QTime hora = QTime::fromString(edtHora->text(), QStringLiteral("HH:mm"));
    const QDate limite = QDate::fromString(edtDataLimite->text(), QStringLiteral("dd/MM/yyyy"));
    const QTime horaLimite = QTime::fromString(edtHoraLimite->text(), QStringLiteral("HH:mm"));
    // If both dates are invalid the focus goes to the quotation date; the limit field gets it only
    // when the first date is good.
    if (!data.isValid() || !limite.isValid()) {
        shared::MostraMensagem(QStringLiteral("Data inválida."), shared::MessageKind::Information);
        (data.isValid() ? edtDataLimite : edtData)->setFocus();
        return;
    }
    // Compares with the date from Agora(), by default the server's, so the workstation's clock has
    // no say. Today's date is accepted, tomorrow's is not.
    if (data > Agora().date()) {
        shared::MostraMensagem(QStringLiteral("Data maior que a atual."), shared::MessageKind::Information);
        edtData->setFocus();
        return;
    }
    if (!LimiteCotacaoValido(data, hora, limite, horaLimite)) {
        shared::MostraMensagem(MensagemLimiteCotacao(), shared::MessageKind::Information);
        edtDataLimite->setFocus();
        return;
    }
    m_cotacao.dtCotacao = data;
    m_cotacao.hrCotacao = hora;
    m_cotacao.dtLimite = limite;
    m_cotacao.hrLimite = horaLimite;
    // Only the first 100 characters of the title are kept; a title of 130 loses its last 30.
    m_cotacao.descricao = memoTitulo->toPlainText().left(100);
    m_cotacao.obsComprador = memoObs->toPlainText();
    QString erro;
    // On failure the window stays open with its entries, and m_gravada and the codes keep their
    // values, so the user can try again.
    if (!GravaCotacao(m_conexao, m_cotacao, m_idFuncionario, shared::VersaoBuildAtual(), &erro)) {
        shared::MostraMensagem(MensagemFalhaGravacao(erro), shared::MessageKind::Warning);
        return;
    }
    // From here on the window refers to a stored quotation: icodigo makes another FormShow load
    // it, and iUltimoCodigo records what was saved.
    icodigo = m_cotacao.id;
    iUltimoCodigo = m_cotacao.id;
    // Has to be set before the grids are redrawn below, since their habilita() call is what
    // enables printing.
    m_gravada = true;
    edtCodigo->setText(QString::number(m_cotacao.id));
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), shared::MessageKind::Information);
    mostraItens(0);
    mostraFornecedores(0);
}

// Prints the request for the current supplier only. The conditions of habilita() are checked again
// because the method can also be called without the button.
void TFormCompra_cotacao::btnImprimirClick()
{
    const int indice = fornecedorAtual();
    if (!m_gravada || indice < 0)
        return;
    platform::report::Report relatorio;
    {
        // The inner block closes the wait popup before the preview opens.
        TAguardeRelatorio aguarde;
        MontaRelatorioCotacao(relatorio, m_conexao, m_cotacao.id,
                              m_cotacao.fornecedores[std::size_t(indice)].idFornecedor);
    }
    // The report is a local object, so a replacement for MostraRelatorio must not keep a reference
    // to it after returning.
    MostraRelatorio(relatorio);
}

// Gives the item grid its keys: Insert adds, Delete removes, and either Enter key edits. Returning
// true stops the grid from handling the key as well. The handlers check the current item
// themselves, so Delete or Enter on an empty grid does nothing; all other events go to the base
// form.
bool TFormCompra_cotacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == gridItens && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Insert) {
            btnIncluirItemClick();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            btnExcluirItemClick();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnAlterarItemClick();
            return true;
        }
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice::purchasing
