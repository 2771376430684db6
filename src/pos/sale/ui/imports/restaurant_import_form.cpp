/*
 * Shows the restaurant's tables, "Comandas" and orders as tiles and passes the chosen ones to the
 * sale through the hook `importa`. carrega() fills a page's list and tiles; a click or key on a
 * tile, or a typed number, leads to exibe(), which sets m_atual and shows the document with its
 * items. btnOkClick() then imports, or offers to release a document with nothing to import.
 * m_atual and the tiles hold positions in the list last loaded, so they lose their meaning with a
 * reload. m_modoDocumento false leaves just the tables page, without filter or marking.
 */
#include "pos/sale/ui/imports/restaurant_import_form.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/imports/restaurant_conference.h"
#include "pos/sale/imports/restaurant_fees.h"
#include "pos/sale/sale_schemes.h"
#include "pos/sale/ui/imports/import_grid.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace {

// These numbers are the tab positions, so they must follow the order of the addTab() calls. They
// also index m_listas and the texts in montaListaImportacao(), and are what done() stores as the
// page to open next time.
constexpr int kPaginaMesas = 0;
constexpr int kPaginaComandas = 1;
constexpr int kPaginaPedidos = 2;

QString Reais(Currency v)
{
    return QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

// The red byte is the lowest one here, the reverse of QRgb: 0x0000FF gives QColor(255, 0, 0), pure
// red, and 0xFF0000 gives pure blue.
QColor CorBGR(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QListWidget *GradeTiles(QWidget *pai, const QString &nome, int colunas, int altura)
{
    auto *g = new QListWidget(pai);
    g->setObjectName(nome);
    g->setViewMode(QListView::IconMode);
    g->setMovement(QListView::Static);
    g->setResizeMode(QListView::Adjust);
    // The cell width is an integer division of 560 pixels: 6 columns give 93 and 5 columns give
    // 112, which leaves some of the 590 pixel page for the frame and scroll bar.
    g->setGridSize(QSize(560 / colunas, altura));
    g->setIconSize(QSize(32, 32));
    g->setWordWrap(true);
    g->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    return g;
}

} // namespace

TFormImportaBrask::TFormImportaBrask(platform::db::Connection &conexao, bool modoDocumento, QList<int> naVenda,
                                     QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao), m_modoDocumento(modoDocumento),
      m_naVenda(std::move(naVenda))
{
    arquivoEstacao = ArquivoIniEstacao();
    setObjectName(QStringLiteral("FormImportaBrask"));
    setFixedSize(1000, 640);
    m_parametroTaxa = shared::LeParametro(conexao, QStringLiteral("PREVENDA_TAXA_SERVICO"));
    // An empty or non-numeric parameter becomes 0, which btnOkClick() takes as no cover product
    // being set.
    m_produtoCouvert = shared::LeParametro(conexao, QStringLiteral("BRASK_TAXA_COUVERT_PROD")).trimmed().toInt();
    const QString nome = shared::LeParametro(conexao, QStringLiteral("PREVENDA_NOME_CARTAO")).trimmed();
    // The plural is just an added "s": an empty parameter gives "Controle de Contas", and "Mesa"
    // gives "Controle de Mesas".
    setWindowTitle(QStringLiteral("Controle de ") + (nome.isEmpty() ? QStringLiteral("Conta") : nome) +
                   QStringLiteral("s"));

    pgcBrask = new QTabWidget(this);
    pgcBrask->setObjectName(QStringLiteral("pgcBrask"));
    pgcBrask->setGeometry(12, 50, 590, 500);
    dbcMesas = GradeTiles(pgcBrask, QStringLiteral("DBCtrlGridMesas"), 6, 74);
    dbcComandas = GradeTiles(pgcBrask, QStringLiteral("DBCGComanda"), 6, 74);
    dbcPedidos = GradeTiles(pgcBrask, QStringLiteral("DBCGPedido"), 5, 92);
    pgcBrask->addTab(dbcMesas, QStringLiteral("Mesas"));
    pgcBrask->addTab(dbcComandas, QStringLiteral("Comandas"));
    pgcBrask->addTab(dbcPedidos, QStringLiteral("Pedidos"));
    for (int p = kPaginaMesas; p <= kPaginaPedidos; ++p) {
        // seleciona() gets the list position and not the item, because marking repaints the tiles
        // and deletes the item that was clicked.
        connect(tiles(p), &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { seleciona(item->data(Qt::UserRole).toInt()); });
        tiles(p)->installEventFilter(this); // Enter or Space on a tile: as its click
    }
    // With both other tabs hidden, pagina() stays at the tables page in the older mode, which the
    // code for that mode relies on.
    if (!m_modoDocumento) {
        pgcBrask->setTabVisible(kPaginaComandas, false);
        pgcBrask->setTabVisible(kPaginaPedidos, false);
    }

    RotuloImportacao(this, QStringLiteral("Número/Identificador:"), 616, 50);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(14);
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->setGeometry(616, 68, 180, 24);
    edtNumero->installEventFilter(this);
    DicasImportacao(this, QStringLiteral("- Enter para buscar\n- F2 para efetuar uma nova pesquisa"), 806, 66);

    pnDetalhes = new QFrame(this);
    pnDetalhes->setObjectName(QStringLiteral("pnDetalhes"));
    pnDetalhes->setGeometry(616, 126, 372, 450); // under the search hints
    auto rotulo = [this](const char *nomeObjeto, int y) {
        auto *l = new QLabel(pnDetalhes);
        l->setObjectName(QString::fromLatin1(nomeObjeto));
        l->setGeometry(4, y, 364, 18);
        return l;
    };
    lbDetMesa = rotulo("lbDetMesa", 0);
    QFont grande = lbDetMesa->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 3);
    lbDetMesa->setFont(grande);
    lbDetMesa->setFixedHeight(24);
    lbDetCliente = rotulo("lbDetCliente", 26);
    lbDetValor = rotulo("lbDetValor", 44);
    lbDetValor->setFont(grande);
    lbDetValor->setFixedHeight(24);
    lbDetAbertura = rotulo("lbDetAbertura", 70);
    lbDetAtendente = rotulo("lbDetAtendente", 88);
    lbTaxaServico = rotulo("lbTaxaServico", 106);
    LblTaxaCover = rotulo("LblTaxaCover", 124);
    auto *relacao = rotulo("lblRelacao", 146);
    relacao->setText(QStringLiteral("Relação dos produtos consumidos:"));
    auto *legenda = rotulo("lblLegenda", 164);
    legenda->setText(QStringLiteral("<span style='color:black'>■ Itens Ativos</span>&nbsp;&nbsp;"
                                    "<span style='color:red'>■ Itens Cancelados</span>"));
    dbgItens = GradeImportacao(pnDetalhes, QStringLiteral("dbgItens"),
                               {QStringLiteral("Descrição"), QStringLiteral("Qtd."), QStringLiteral("Total")},
                               {210, 60, 80}); // 125 : 35 : 55 over the wider grid, so "10,00" shows whole
    dbgItens->setGeometry(4, 184, 364, 210);
    lbDetCount = rotulo("lbDetCount", 398);
    btnImprimirConferencia = new QPushButton(QStringLiteral("Imprimir Conferência"), pnDetalhes);
    btnImprimirConferencia->setObjectName(QStringLiteral("btnImprimirConferencia"));
    btnImprimirConferencia->setGeometry(208, 418, 160, 28);
    connect(btnImprimirConferencia, &QPushButton::clicked, this, [this] { btnImprimirConferenciaClick(); });
    pnDetalhes->hide();
    // The scheme's colours: the frames of the pages and of the details in its border colour, the tables'
    // grid on its background (each tile stays white).
    pgcBrask->setStyleSheet(QStringLiteral("QTabWidget#pgcBrask::pane { border: 1px solid %1; }")
                                .arg(CorBGR(CorEsquemaBorda).name()));
    pnDetalhes->setStyleSheet(
        QStringLiteral("QFrame#pnDetalhes { border: 1px solid %1; }").arg(CorBGR(CorEsquemaBorda).name()));
    dbcMesas->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; }").arg(CorBGR(CorEsquemaFundo).name()));
    QPalette selecao = dbgItens->palette();
    selecao.setColor(QPalette::Highlight, CorBGR(14079702)); // the selected item on a light grey brush
    selecao.setColor(QPalette::HighlightedText, Qt::black);
    dbgItens->setPalette(selecao);

    RadioGroupFiltro = new QGroupBox(QStringLiteral("Filtro"), this);
    RadioGroupFiltro->setObjectName(QStringLiteral("RadioGroupFiltro"));
    RadioGroupFiltro->setGeometry(12, 552, 240, 58);
    auto *filtro = new QHBoxLayout(RadioGroupFiltro);
    filtro->setContentsMargins(8, 4, 8, 4);
    rbEmUso = new QRadioButton(QStringLiteral("Em uso"), RadioGroupFiltro);
    rbEmUso->setObjectName(QStringLiteral("rbEmUso"));
    rbLiberadas = new QRadioButton(QStringLiteral("Liberadas"), RadioGroupFiltro);
    rbLiberadas->setObjectName(QStringLiteral("rbLiberadas"));
    rbEmUso->setChecked(true);
    filtro->addWidget(rbEmUso);
    filtro->addWidget(rbLiberadas);
    // Hidden in the older mode, where "Em uso" stays checked and carrega() does not look at the
    // filter.
    RadioGroupFiltro->setVisible(m_modoDocumento);
    // One button is enough: rbLiberadas is toggled both when it is chosen and when it is left, so
    // each change of the filter reloads once. Orders are skipped because their query takes no
    // filter; another page picks the filter up when it is next shown, as paginaMostrada() loads it
    // again.
    connect(rbLiberadas, &QRadioButton::toggled, this, [this] {
        if (pagina() != kPaginaPedidos)
            carrega(pagina());
    });
    chkSelecionar = new QCheckBox(QStringLiteral("Selecionar mesas/comandas para importação"), this);
    chkSelecionar->setObjectName(QStringLiteral("chkSelecionar"));
    chkSelecionar->setGeometry(256, 572, 320, 22);
    // Out of sight it also stays unchecked, so seleciona() never marks anything in the older mode.
    chkSelecionar->setVisible(m_modoDocumento);

    btnAtualizar = new QPushButton(QStringLiteral("F5 - Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    // The three buttons stand 115 pixels apart, counted from the right edge: with a width of 1000
    // they start at 639, 754 and 869, and 105 pixels of button leave a gap of 10.
    btnAtualizar->setGeometry(width() - 3 * 115 - 16, height() - 39, 105, 29);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    btnOk->setText(QStringLiteral("F3 - OK"));
    btnSair->move(width() - 2 * 115 - 16, height() - 39);
    btnOk->move(width() - 115 - 16, height() - 39);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    int inicial = kPaginaMesas;
    // The stored page is forced into the range of tabs: an empty or unreadable value becomes 0 and
    // opens the tables, and 7 would open the orders.
    if (m_modoDocumento)
        inicial = qBound(kPaginaMesas,
                         shared::LeParametro(conexao, QStringLiteral("PADRAO_IMPORTACAO_BRASK")).trimmed().toInt(),
                         kPaginaPedidos);
    pgcBrask->setCurrentIndex(inicial);
    // Called by hand, and before the signal is connected, so that the first load happens exactly
    // once. setCurrentIndex(0) emits nothing when tab 0 is already current, so relying on the
    // signal would leave the tables page unloaded.
    paginaMostrada(inicial);
    connect(pgcBrask, &QTabWidget::currentChanged, this, &TFormImportaBrask::paginaMostrada);
}

int TFormImportaBrask::pagina() const
{
    return pgcBrask->currentIndex();
}

// The letter goes to the table query, to the messages and, in the document mode, to `importa` as
// the kind of document imported.
QChar TFormImportaBrask::tipoPagina() const
{
    return pagina() == kPaginaPedidos ? QLatin1Char('P')
           : pagina() == kPaginaComandas ? QLatin1Char('C')
                                         : QLatin1Char('M');
}

QListWidget *TFormImportaBrask::tiles(int p) const
{
    return p == kPaginaPedidos ? dbcPedidos : p == kPaginaComandas ? dbcComandas : dbcMesas;
}

// The reference is to the list of the page now showing, and carrega() replaces its contents. A
// document that is needed after a reload has to be copied first, or found again.
const std::vector<TDocumentoRestaurante> &TFormImportaBrask::ListaAtiva() const
{
    return m_listas[pagina()];
}

// The names must be set before anything can be refused, since the messages are built from m_nomes
// and m_umUma. For orders they give "Nenhum Pedido selecionado para importação.".
void TFormImportaBrask::paginaMostrada(int p)
{
    if (p == kPaginaPedidos) {
        m_nomes = {QStringLiteral("Pedido"), QStringLiteral("e"), QStringLiteral("o")};
        m_umUma = QStringLiteral("um");
    } else {
        m_nomes = NomesCartao(p == kPaginaComandas ? QLatin1Char('C') : QLatin1Char('M'));
        m_umUma = QStringLiteral("uma");
    }
    carrega(p);
    novaPesquisa();
}

// Reads the page's documents again and repaints its tiles. The new list comes from the database
// alone, so marks made on the old one are lost. m_naVenda goes along with each query.
void TFormImportaBrask::carrega(int p)
{
    if (p == kPaginaPedidos) {
        m_listas[p] = CarregaPedidos(m_conexao, m_naVenda);
    } else if (m_modoDocumento && p == kPaginaComandas) {
        m_listas[p] = CarregaMesas(m_conexao, QLatin1Char('C'), !rbLiberadas->isChecked(), m_naVenda);
    } else {
        // The tables (and every card of the older mode) load under the wait window.
        const shared::TAguardeEnquanto aguarde(QStringLiteral("Aguarde, carregando dados..."));
        m_listas[p] = m_modoDocumento
                          ? CarregaMesas(m_conexao, QLatin1Char('M'), !rbLiberadas->isChecked(), m_naVenda)
                          : CarregaMesasCartao(m_conexao, m_parametroTaxa, m_naVenda);
    }
    // The old position may now point at another document or past the end. The details panel is
    // left as it is, so a caller that wants it gone calls novaPesquisa() as well.
    if (p == pagina())
        m_atual = -1;
    pintaTiles(p);
}

// Builds the tiles from the list in memory without a query, which lets seleciona() show a changed
// mark at once.
void TFormImportaBrask::pintaTiles(int p)
{
    QListWidget *g = tiles(p);
    g->clear();
    const QIcon aberta = style()->standardIcon(QStyle::SP_DialogYesButton);
    const QIcon fechada = style()->standardIcon(QStyle::SP_DialogNoButton);
    const QIcon comanda = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon pedido = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    const auto &lista = m_listas[p];
    for (int i = 0; i < int(lista.size()); ++i) {
        const TDocumentoRestaurante &d = lista[i];
        QString texto = d.descricao + QStringLiteral("\n") + Reais(d.totalPagar);
        // Only tables show open or closed through the icon; the other two pages have one icon
        // each, and there the text colour alone tells the state.
        QIcon icone = p == kPaginaComandas ? comanda : d.aberta ? aberta : fechada;
        if (p == kPaginaPedidos) {
            texto = d.cliente + QStringLiteral("\n") + Reais(d.totalPagar) + QStringLiteral("\nNº ") + d.descricao;
            icone = pedido;
        }
        auto *item = new QListWidgetItem(icone, texto, g);
        // The position in m_listas[p] is the tile's link to its document; seleciona() gets it back
        // from here.
        item->setData(Qt::UserRole, i);
        item->setData(Qt::UserRole + 1, d.aberta);
        item->setForeground(d.aberta ? QColor(Qt::darkGreen) : QColor(192, 192, 192));
        item->setBackground(d.marcado ? CorBGR(10657787) : QColor(Qt::white));
        item->setTextAlignment(Qt::AlignCenter);
    }
}

// Clears the field and hides the details but leaves m_atual alone, which is why btnOkClick() also
// tests whether the panel is hidden.
void TFormImportaBrask::novaPesquisa()
{
    edtNumero->clear();
    edtNumero->setFocus();
    pnDetalhes->hide();
}

// The text stays in the field, selected, so the next number typed replaces the refused one.
void TFormImportaBrask::avisa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
    edtNumero->setFocus();
    edtNumero->selectAll();
}

// Finds a document on the current page, checks that it is open and shows it. An id above 0 comes
// from a tile or from printing and decides the search in the document mode; 0 means the text was
// typed. Returns true only with the document shown and m_atual set to its row.
bool TFormImportaBrask::exibe(const QString &textoDigitado, int id)
{
    const int p = pagina();
    // This copy has to come before any reload: the caller may pass the description of a list
    // element, and carrega() replaces that list.
    QString texto = textoDigitado.trimmed();
    // Every refusal below leaves nothing shown; a document found is shown again.
    pnDetalhes->hide();
    const QString naoEncontrado = p == kPaginaPedidos   ? QStringLiteral("Não encontramos pedido com esse número ou senha.")
                                  : p == kPaginaComandas ? QStringLiteral("Não encontramos comandas com esse número ou senha.")
                                                         : QStringLiteral("Não encontramos mesas com este número ou senha.");
    // Gives the first match or -1. It asks for ListaAtiva() on each call, so after a reload it
    // searches the new list and returns a position valid there.
    auto localiza = [this](auto &&igual) {
        const auto &l = ListaAtiva();
        for (int i = 0; i < int(l.size()); ++i)
            if (igual(l[i]))
                return i;
        return -1;
    };
    // A table found in the document mode is read again first (others may have ordered meanwhile): by its
    // number or its id unless marking (the marks go with the reload), by its description always.
    auto recarregaMesa = [&](auto &&igual, bool mesmoMarcando = false) {
        if (p == kPaginaMesas && m_modoDocumento && (mesmoMarcando || !chkSelecionar->isChecked())) {
            carrega(p);
            return localiza(igual);
        }
        return localiza(igual);
    };
    int linha = -1;
    // The older mode reloads on each search and knows documents by their number alone; the id is
    // not used. Empty text or "0" skips the search and ends at the request for a number below.
    if (!m_modoDocumento) {
        carrega(p);
        if (!texto.isEmpty() && texto != QLatin1String("0")) {
            linha = localiza([&](const TDocumentoRestaurante &d) { return d.descricao == texto; });
            if (linha < 0) {
                avisa(naoEncontrado);
                return false;
            }
        }
    } else if (!ListaAtiva().empty() && (!texto.isEmpty() || id > 0)) {
        if (id > 0) {
            auto porId = [id](const TDocumentoRestaurante &d) { return d.idPreVenda == id; };
            linha = recarregaMesa(porId);
            // A table that vanished with the reload is not reported here; linha stays -1 and the
            // last check below gives the message.
            if (linha < 0 && p != kPaginaMesas) {
                avisa(p == kPaginaPedidos ? QStringLiteral("Não encontramos pedidos com esse número.")
                                          : QStringLiteral("Não encontramos comandas com esse número."));
                return false;
            }
        } else {
            // The keys are tried in order of number, description and password, each one only if
            // those before it found nothing. With "12" typed, document number 12 wins over another
            // document whose password is "12".
            auto porNumero = [&](const TDocumentoRestaurante &d) { return d.descricao == texto; };
            auto porDescricao = [&](const TDocumentoRestaurante &d) { return d.descCartao == texto; };
            auto porSenha = [&](const TDocumentoRestaurante &d) { return !d.senha.isEmpty() && d.senha == texto; };
            linha = localiza(porNumero);
            if (linha >= 0)
                linha = recarregaMesa(porNumero);
            // Also reached when the table was found by number but was no longer there after the
            // reload.
            if (linha < 0 && (linha = localiza(porDescricao)) >= 0)
                linha = recarregaMesa(porDescricao, true);
            if (linha < 0)
                linha = localiza(porSenha);
            if (linha < 0) {
                avisa(naoEncontrado);
                return false;
            }
        }
        // From here on the text is the number of the document found, so a password or description
        // that was typed does not reach the test for an empty number.
        if (linha >= 0)
            texto = ListaAtiva()[linha].descricao;
    }
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        avisa(QStringLiteral("Informe um número de ") + m_nomes.nome + QStringLiteral(" para buscar os dados."));
        return false;
    }
    // Covers what the searches above left open: an empty page in the document mode, or a table
    // that is gone after its reload.
    if (linha < 0 || ListaAtiva().empty()) {
        avisa(p == kPaginaPedidos    ? QStringLiteral("Não encontramos pedidos com esse número.")
              : p == kPaginaComandas ? QStringLiteral("Não encontramos comandas com este número ou senha.")
                                     : naoEncontrado);
        return false;
    }
    const TDocumentoRestaurante &d = ListaAtiva()[linha];
    if (!d.aberta) {
        avisa(!d.descricao.isEmpty() || p == kPaginaPedidos
                  ? MensagemDocumentoFechado(m_nomes)
                  : QStringLiteral("Número de ") + m_nomes.nome + QStringLiteral(" inválido."));
        return false;
    }
    m_atual = linha;
    mostraDocumento(d);
    return true;
}

// Fills the details panel from the list row d plus two queries, one for the header data and one
// for the items. It leaves those items in m_itens, where btnOkClick() looks for something to
// import.
void TFormImportaBrask::mostraDocumento(const TDocumentoRestaurante &d)
{
    const TDetalheRestaurante det = CarregaDetalhe(m_conexao, d.idPreVenda);
    // An order's customer is taken from the list row, any other document's from the detail query.
    const QString cliente = d.tipo == QLatin1String("P") ? d.cliente : det.cliente;
    lbDetMesa->setText(m_nomes.nome + QStringLiteral(": ") + d.descricao);
    lbDetCliente->setText(QStringLiteral("Cliente: ") +
                          (cliente.isEmpty() || cliente == QLatin1String("CLIENTES DIVERSOS")
                               ? QStringLiteral("Não informado")
                               : cliente));
    lbDetAbertura->setText(
        !det.abertura.isValid()
            ? QString()
            : QStringLiteral("Aberta em ") + det.abertura.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" às ") +
                  (det.hora.isValid() ? det.hora.toString(QStringLiteral("hh:mm:ss")) : QString()));
    lbDetAtendente->setText(QStringLiteral("Vendedor: ") + det.vendedor);
    // The consumption without service: a total of 110,00 with 10,00 of service gives 100,00, the
    // amount shown for a table. Other types show totalPagar.
    const Currency consumo = d.total - d.totalServico;
    Currency taxa = d.txServico;
    QString rotuloTaxa;
    // The older mode has the fee and its label worked out from PREVENDA_TAXA_SERVICO; the document
    // mode takes the fee stored in the row.
    if (!m_modoDocumento) {
        const TTaxaCartao t = TaxaServicoCartao(d.txServico, d.vlrAdicional, d.total, d.totalServico, m_parametroTaxa);
        taxa = t.taxa;
        rotuloTaxa = t.rotulo;
    } else {
        rotuloTaxa = (d.tipo == QLatin1String("P") ? QStringLiteral("Taxa de Entrega: ") : QStringLiteral("Taxa de Serviço: ")) +
                     Reais(taxa);
    }
    lbDetValor->setText(d.tipo == QLatin1String("M") ? Reais(consumo) : Reais(d.totalPagar));
    lbTaxaServico->setText(rotuloTaxa);
    // A fee of zero hides the whole line, label included.
    lbTaxaServico->setVisible(taxa > Currency(0));
    if (d.tipo == QLatin1String("P"))
        LblTaxaCover->setText(QStringLiteral("Adicionais: ") + Reais(d.vlrAdicional));
    else
        LblTaxaCover->setText(QStringLiteral("Taxa Couvert: ") + Reais(d.txCover) + QStringLiteral(" -  Adicionais: ") +
                              Reais(d.vlrAdicional));
    LblTaxaCover->setVisible(m_modoDocumento);
    m_itens = CarregaItens(m_conexao, d.idPreVenda, agruparItens);
    dbgItens->setRowCount(0);
    for (const TItemRestaurante &it : m_itens) {
        const int r = dbgItens->rowCount();
        dbgItens->insertRow(r);
        CelulaImportacao(dbgItens, r, 0, it.descricao);
        CelulaImportacao(dbgItens, r, 1, platform::FormatFloat(QStringLiteral("#,##0.00"), it.qtd), Qt::AlignRight);
        CelulaImportacao(dbgItens, r, 2, platform::FormatFloat(QStringLiteral("#,##0.00"), it.total), Qt::AlignRight);
        if (it.cancelado)
            for (int c = 0; c < 3; ++c)
                dbgItens->item(r, c)->setForeground(Qt::red);
    }
    lbDetCount->setText(QStringLiteral("Total de itens: ") + QString::number(m_itens.size()));
    pnDetalhes->show();
    // With the focus here, the next Enter reaches keyPressEvent() and starts the import, so
    // number, Enter, Enter is enough to get to the question.
    btnOk->setFocus();
}

// The click on a tile. While marking it flips the document's mark first, and in both cases it then
// shows the document, so the last tile clicked is the one in the details.
void TFormImportaBrask::seleciona(int linha)
{
    auto &lista = m_listas[pagina()];
    if (linha < 0 || linha >= int(lista.size()))
        return;
    TDocumentoRestaurante &d = lista[linha];
    if (chkSelecionar->isChecked()) {
        if (pagina() == kPaginaPedidos) {
            // verificaPedido() may have reloaded the list through encerrada(), and d would then
            // refer to an element that no longer exists, so nothing may use d after a refusal.
            if (!verificaPedido(d))
                return;
        } else if (!d.aberta) {
            avisa(MensagemJaImportado(tipoPagina()));
            return;
        }
        d.marcado = !d.marcado;
        pintaTiles(pagina());
    }
    // The id is copied because exibe() may reload the list that d belongs to.
    const int id = d.idPreVenda;
    edtNumero->setText(d.descricao);
    edtNumero->selectAll();
    exibe(d.descricao, id);
}

// Refuses an order that the list already shows as closed, then asks the database for its delivery
// status, since the list may be out of date. Status "9" is handled as finished, which reloads the
// page.
bool TFormImportaBrask::verificaPedido(const TDocumentoRestaurante &d)
{
    if (!d.aberta) {
        avisa(MensagemJaImportado(QLatin1Char('P')));
        return false;
    }
    if (StatusEntrega(m_conexao, d.idPreVenda) == QLatin1String("9")) {
        encerrada();
        return false;
    }
    return true;
}

void TFormImportaBrask::encerrada()
{
    shared::MostraMensagem(MensagemDocumentoEncerrado(m_nomes), platform::MessageKind::Information);
    carrega(pagina());
    novaPesquisa();
}

// Returns true when the list comes from marked documents. False means it holds at most the one
// being shown, and btnOkClick() must still check that there is something to import.
bool TFormImportaBrask::montaListaImportacao(std::vector<TPreVendaImportar> &lista) const
{
    lista.clear();
    const auto &l = ListaAtiva();
    const TDocumentoRestaurante *mostrado = m_atual >= 0 && m_atual < int(l.size()) ? &l[m_atual] : nullptr;
    const QString numeroMostrado = mostrado ? mostrado->descricao : QString();
    if (!m_modoDocumento) {
        if (mostrado)
            lista.push_back({mostrado->idPreVenda, QStringLiteral("a Mesa nº "), numeroMostrado, mostrado->idCartao});
        return false;
    }
    static const QString primeiro[] = {QStringLiteral("a Mesa nº "), QStringLiteral("a Comanda nº "),
                                       QStringLiteral("o Pedido  nº ")};
    static const QString demais[] = {QStringLiteral("as Mesas selecionadas"), QStringLiteral("as Comandas selecionadas"),
                                     QStringLiteral("os Pedidos selecionados")};
    static const QString sozinho[] = {QStringLiteral("a Mesa  nº "), QStringLiteral("a Comanda nº "),
                                      QStringLiteral("o Pedido nº ")};
    // The first entry gets the singular text and the number shown; later ones get the plural text
    // and no number. confirmaImportacao() words its question from the last entry, so two marked
    // tables read "as Mesas selecionadas".
    for (const TDocumentoRestaurante &d : l)
        if (d.marcado)
            lista.push_back({d.idPreVenda, lista.empty() ? primeiro[pagina()] : demais[pagina()],
                             lista.empty() ? numeroMostrado : QString(), d.idCartao});
    if (!lista.empty())
        return true;
    if (mostrado)
        lista.push_back({mostrado->idPreVenda, sozinho[pagina()], numeroMostrado, mostrado->idCartao});
    return false;
}

void TFormImportaBrask::btnOkClick()
{
    // Both tests are needed: a refused search hides the panel while m_atual keeps its old row, and
    // a reload sets m_atual to -1 while the panel may still be showing.
    if (pnDetalhes->isHidden() || m_atual < 0) {
        shared::MostraMensagem(QStringLiteral("Nenh") + m_umUma + QStringLiteral(" ") + m_nomes.nome +
                                   QStringLiteral(" selecionad") + m_nomes.oa + QStringLiteral(" para importação."),
                               platform::MessageKind::Information);
        return;
    }
    std::vector<TPreVendaImportar> lista;
    // Marked documents go straight to the question, without the test for active items below,
    // because m_itens belongs only to the document shown.
    if (montaListaImportacao(lista)) {
        confirmaImportacao(lista);
        return;
    }
    const TDocumentoRestaurante d = ListaAtiva()[m_atual];
    bool importavel = false;
    // One item that is not cancelled is enough. With none, a cover charge still counts if it has a
    // product to be sold as, but not for orders. A table with two cancelled items and a cover of
    // 5,00 is imported when BRASK_TAXA_COUVERT_PROD is above 0 and is otherwise offered for
    // release.
    for (const TItemRestaurante &it : m_itens)
        importavel = importavel || !it.cancelado;
    const bool cover = d.tipo != QLatin1String("P") && d.txCover > Currency(0);
    if (!importavel && cover && m_produtoCouvert > 0)
        importavel = true;
    if (importavel) {
        confirmaImportacao(lista);
        return;
    }
    const int resposta = shared::CaixaMensagem(PerguntaLiberacao(m_nomes, !m_itens.empty(), cover),
                                               QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion);
    // Any answer but yes closes the window, with the document left as it was.
    if (resposta != platform::AnswerYes) {
        reject();
        return;
    }
    LiberaPreVenda(m_conexao, d.idPreVenda, m_modoDocumento, d.tipo == QLatin1String("P"));
    carrega(pagina());
    novaPesquisa();
    // Closes with a result of its own, so the caller can tell a release from an import or a
    // cancel.
    done(kResultadoLiberado);
}

// Asks the question, checks the state of the documents once more and calls `importa`. Each refusal
// returns without closing the window.
void TFormImportaBrask::confirmaImportacao(const std::vector<TPreVendaImportar> &lista)
{
    if (lista.empty())
        return;
    const TPreVendaImportar &ultimo = lista.back();
    if (shared::CaixaMensagem(QStringLiteral("Deseja importar ") + ultimo.tipo + QStringLiteral(" ") + ultimo.numeros +
                                  QStringLiteral(" e finalizar a venda?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    // A copy, because verificaPedido() and encerrada() can reload the list during the checks
    // below.
    const TDocumentoRestaurante d = ListaAtiva()[m_atual];
    if (pagina() == kPaginaPedidos) {
        if (lista.size() == 1 && !verificaPedido(d))
            return;
        // Every order in the list needs complete customer data for delivery; the first one without
        // it stops the whole import, before any of them is handed over.
        for (const TDocumentoRestaurante &p : ListaAtiva()) {
            const bool naLista = std::any_of(lista.begin(), lista.end(),
                                             [&p](const TPreVendaImportar &i) { return i.idPreVenda == p.idPreVenda; });
            if (naLista && !ClienteEntregaCompleto(p)) {
                shared::MostraMensagem(
                    QStringLiteral("Para Entrega a domicílio é necessário informar um cliente (nome, CPF/CNPJ válido, "
                                   "endereço, número, bairro e cidade).\r\nVerifique os dados do cliente ou "
                                   "desmarque a opção no Tavil Brask."),
                    platform::MessageKind::Warning);
                return;
            }
        }
    } else {
        if (!d.aberta) {
            avisa(MensagemJaImportado(tipoPagina()));
            return;
        }
        // Read again: another station may have closed it meanwhile.
        const auto agora = m_modoDocumento ? CarregaMesas(m_conexao, tipoPagina(), !rbLiberadas->isChecked(), {}, d.idPreVenda)
                                           : CarregaMesasCartao(m_conexao, m_parametroTaxa, {}, d.idPreVenda);
        if (agora.empty() || !agora.front().aberta) {
            encerrada();
            return;
        }
    }
    // The window closes only if the hook is set and returns true; otherwise it stays open with the
    // document still shown. The older mode passes an empty type instead of the page's letter.
    if (importa && importa(lista, m_modoDocumento ? QString(tipoPagina()) : QString()))
        accept();
}

void TFormImportaBrask::btnImprimirConferenciaClick()
{
    // Marks outlive the check box: clearing it leaves them in the list until the next reload. One
    // mark is therefore refused only while the box is checked, and more than one in either case.
    const auto &l = ListaAtiva();
    const auto marcados = std::count_if(l.begin(), l.end(), [](const TDocumentoRestaurante &d) { return d.marcado; });
    if (marcados > 1) {
        shared::MostraMensagem(QStringLiteral("Não é possível imprimir conferência com mais de 1 item selecionado"),
                               platform::MessageKind::Information);
        return;
    }
    if (marcados == 1 && chkSelecionar->isChecked()) {
        shared::MostraMensagem(QStringLiteral("Desative a opção de \"selecionar itens para importação\" e selecione o "
                                              "registro novamente."),
                               platform::MessageKind::Information);
        return;
    }
    if (m_atual < 0 || m_atual >= int(l.size()))
        return;
    // Copied because exibe() may read the tables again. That call also refreshes the details, and
    // nothing is printed if the document is gone or closed by then.
    const TDocumentoRestaurante d = l[m_atual];
    if (!exibe(d.descricao, d.idPreVenda))
        return;
    ImprimeConferencia(m_conexao, d.idPreVenda, d.descricao, agruparItens, arquivoEstacao);
}

// The button just reloads the page; the F5 key also clears the number and hides the details.
void TFormImportaBrask::btnAtualizarClick()
{
    carrega(pagina());
}

void TFormImportaBrask::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F3:
        btnOkClick();
        return;
    case Qt::Key_F5:
        btnAtualizarClick();
        novaPesquisa();
        return;
    case Qt::Key_F2:
        novaPesquisa();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is the same as F3 only while the OK button has the focus; elsewhere the base form
        // decides what it does.
        if (btnOk->hasFocus()) {
            btnOkClick();
            return;
        }
        break;
    default:
        break;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

// Catches keys on the tiles and in the number field before the widgets see them. Enter or Space on
// a tile acts as a click, and Enter in the field searches.
bool TFormImportaBrask::eventFilter(QObject *objeto, QEvent *evento)
{
    if (auto *grade = qobject_cast<QListWidget *>(objeto); grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) && grade->currentItem()) {
            seleciona(grade->currentItem()->data(Qt::UserRole).toInt());
            return true;
        }
    }
    if (objeto == edtNumero && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            exibe(edtNumero->text(), 0);
            // The key must end here: exibe() has just moved the focus to OK, and the same Enter
            // passed on to keyPressEvent() could start the import at once.
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormImportaBrask::lbFecharClick()
{
    reject();
}

// The focus is set again after the base form's own handling, so typing can start in the number
// field as soon as the window appears.
void TFormImportaBrask::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    edtNumero->setFocus();
}

// accept(), reject() and the release all end here, so the current page is remembered even when
// nothing was imported. The older mode has a single page and stores nothing.
void TFormImportaBrask::done(int resultado)
{
    if (m_modoDocumento)
        shared::GravaParametro(m_conexao, QStringLiteral("PADRAO_IMPORTACAO_BRASK"), QString::number(pagina()),
                               QStringLiteral("Guia selecionada para importação."));
    shared::TFormPadraoCFe::done(resultado);
}

} // namespace tavil::pos
