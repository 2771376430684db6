/*
 * Edits the lots of a line in two panels: a sale line takes quantities from existing lots in
 * cdsLoteVenda, a purchase line types its lots into CDSLOTE. Both datasets belong to the editor,
 * and the tab holds the data sources that link them to its grids. On the sale side a typed
 * quantity is stored in the lot, its difference is carried to QTD_ITEM, and the balance is checked
 * before the focus moves to the next lot. On the purchase side a record is opened by
 * btnLoteIncluirClick and closed by btnLoteOKClick, which including and deleting also call first.
 */
#include "backoffice/documents/lines/ui/aba_lote_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "backoffice/documents/lines/item_values.h"

namespace tavil::backoffice::items {

TAbaLoteCadItem::TAbaLoteCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    Monta(aba, formulario);
}

TAbaLoteCadItem::~TAbaLoteCadItem() = default;

void TAbaLoteCadItem::Monta(QWidget *tsLote, QFormLayout *fLote)
{
    pnlLoteVenda = new QWidget(tsLote);
    pnlLoteVenda->setObjectName(QStringLiteral("pnlLoteVenda"));
    auto *fLoteVenda = new QFormLayout(pnlLoteVenda);
    fLoteVenda->addRow(
        new QLabel(QStringLiteral("Informe a quantidade dos lotes que deseja baixar"), pnlLoteVenda));
    // a lot grid over its working copy
    auto grade = [](QWidget *pai, const char *nome, std::unique_ptr<platform::dataset::DataSource> &fonte,
                    ClientDataSet &cds, const QVector<platform::dataset::GridColumn> &colunas) {
        // The source goes into a member of the tab because the grid receives just a plain pointer
        // to it.
        fonte = std::make_unique<platform::dataset::DataSource>();
        fonte->setDataSet(&cds);
        auto *g = new platform::ui::DBGrid(pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte.get());
        g->setColumns(colunas);
        return g;
    };
    // The only column marked editable, and the fourth of the grid: the literal 3 in the cell,
    // focus and search methods means this position, so a column placed before it would shift them
    // all.
    platform::dataset::GridColumn baixar{QStringLiteral("QTIDADE"), QStringLiteral("Quantidade baixar"), 110};
    baixar.editable = true;
    dbgLoteVenda = grade(pnlLoteVenda, "dbgLoteVenda", dsLoteVenda, m_editor.cdsLoteVenda,
                         {{QStringLiteral("NUM_LOTE"), QStringLiteral("Número do lote"), 120},
                          {QStringLiteral("DT_VALIDAD"), QStringLiteral("Validade"), 90},
                          {QStringLiteral("QTD_ATUAL"), QStringLiteral("Quantidade atual"), 110},
                          baixar});
    auto *pesquisa = new QHBoxLayout;
    edtPesquisarLote = NovoEdit(pnlLoteVenda, QStringLiteral("edtPesquisarLote"));
    edtPesquisarLote->setMaxLength(30);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnlLoteVenda);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisar lote: "), pnlLoteVenda));
    pesquisa->addWidget(edtPesquisarLote, 1);
    pesquisa->addWidget(btnPesquisar);
    fLoteVenda->addRow(pesquisa);
    fLoteVenda->addRow(dbgLoteVenda);
    dbgLoteVenda->onCellEdited = [this](int coluna, const QString &texto) {
        return dbgLoteVendaCellEdited(coluna, texto);
    };
    dbgLoteVenda->onKeyDown = [this](QKeyEvent *e) { return dbgLoteVendaKeyDown(e); };
    dbgLoteVenda->onEditEnd = [this](QAbstractItemDelegate::EndEditHint d) { return dbgLoteVendaEditEnd(d); };
    // The filter is how the tab learns that the focus has left the grid; see eventFilter.
    dbgLoteVenda->installEventFilter(this);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(edtPesquisarLote, &QLineEdit::returnPressed, this, [this] { btnPesquisarClick(); });
    fLote->addRow(pnlLoteVenda);
    pnlLoteCompra = new QWidget(tsLote);
    pnlLoteCompra->setObjectName(QStringLiteral("pnlLoteCompra"));
    auto *fLoteCompra = new QFormLayout(pnlLoteCompra);
    dbedtNUM_LOTE = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtNUM_LOTE"));
    dbedtNUM_LOTE->setMaxLength(30);
    dbedtDT_FABRICACAO = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtDT_FABRICACAO"));
    dbedtDT_VALIDAD = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtDT_VALIDAD"));
    dbedtQTD_ENTRADA = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtQTD_ENTRADA"));
    for (QLineEdit *d : {dbedtDT_FABRICACAO, dbedtDT_VALIDAD})
        d->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    fLoteCompra->addRow(QStringLiteral("Lote"), dbedtNUM_LOTE);
    fLoteCompra->addRow(QStringLiteral("Data Fabricação"), dbedtDT_FABRICACAO);
    fLoteCompra->addRow(QStringLiteral("Data Validade"), dbedtDT_VALIDAD);
    fLoteCompra->addRow(QStringLiteral("Quantidade"), dbedtQTD_ENTRADA);
    auto *botoesLote = new QHBoxLayout;
    btnLoteIncluir = new QPushButton(QStringLiteral("Incluir"), pnlLoteCompra);
    btnLoteIncluir->setObjectName(QStringLiteral("btnLoteIncluir"));
    btnLoteExcluir = new QPushButton(QStringLiteral("Excluir"), pnlLoteCompra);
    btnLoteExcluir->setObjectName(QStringLiteral("btnLoteExcluir"));
    btnLoteOK = new QPushButton(QStringLiteral("OK"), pnlLoteCompra);
    btnLoteOK->setObjectName(QStringLiteral("btnLoteOK"));
    // OK and the four edits start disabled: they are usable only while a lot record is open in
    // CDSLOTE, from btnLoteIncluirClick to btnLoteOKClick.
    btnLoteOK->setEnabled(false);
    botoesLote->addWidget(btnLoteIncluir);
    botoesLote->addWidget(btnLoteExcluir);
    botoesLote->addWidget(btnLoteOK);
    fLoteCompra->addRow(botoesLote);
    dbgLote = grade(pnlLoteCompra, "dbgLote", dsLote, m_editor.CDSLOTE,
                    {{QStringLiteral("NUM_LOTE"), QStringLiteral("Lote"), 120},
                     {QStringLiteral("DT_FABRICACAO"), QStringLiteral("Data Fabricação"), 100},
                     {QStringLiteral("DT_VALIDAD"), QStringLiteral("Data Validade"), 100},
                     {QStringLiteral("QTD_ENTRADA"), QStringLiteral("Quantidade"), 90}});
    fLoteCompra->addRow(dbgLote);
    fLote->addRow(pnlLoteCompra);
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA})
        e->setEnabled(false);
    connect(btnLoteIncluir, &QPushButton::clicked, this, [this] { btnLoteIncluirClick(); });
    connect(btnLoteExcluir, &QPushButton::clicked, this, [this] { btnLoteExcluirClick(); });
    connect(btnLoteOK, &QPushButton::clicked, this, [this] { btnLoteOKClick(); });
    // Enter runs lot number, validity, quantity, OK (the manufacture date also to the validity); leaving
    // an accepted date goes on as Enter does
    const std::pair<QLineEdit *, QWidget *> enter[] = {{dbedtNUM_LOTE, dbedtDT_VALIDAD},
                                                       {dbedtDT_FABRICACAO, dbedtDT_VALIDAD},
                                                       {dbedtDT_VALIDAD, dbedtQTD_ENTRADA},
                                                       {dbedtQTD_ENTRADA, btnLoteOK}};
    // (the move to the button waits for the key to end, so that the same Enter does not press it)
    for (const auto &[origem, destino] : enter)
        connect(origem, &QLineEdit::returnPressed, destino, [this, destino = destino] {
            if (destino == btnLoteOK)
                QTimer::singleShot(0, destino, [destino] { destino->setFocus(); });
            else
                destino->setFocus();
        });
    connect(dbedtNUM_LOTE, &QLineEdit::editingFinished, this, [this] { dbedtNUM_LOTEExit(); });
    // editingFinished comes with Enter and also when the focus is lost, so an accepted date leads
    // on in both cases. An empty edit does not, which leaves the focus where the user moved it.
    connect(dbedtDT_FABRICACAO, &QLineEdit::editingFinished, this, [this] {
        if (dbedtDT_FABRICACAOExit() && !dbedtDT_FABRICACAO->text().trimmed().isEmpty())
            dbedtDT_VALIDAD->setFocus();
    });
    connect(dbedtDT_VALIDAD, &QLineEdit::editingFinished, this, [this] {
        if (dbedtDT_VALIDADExit() && !dbedtDT_VALIDAD->text().trimmed().isEmpty())
            dbedtQTD_ENTRADA->setFocus();
    });
    connect(dbedtQTD_ENTRADA, &QLineEdit::editingFinished, this, [this] { dbedtQTD_ENTRADAExit(); });
}

// Looks the number up among the lots of the line's product and decides which edit comes next. No
// result opens the manufacture date; a result with a validity fills that date in and goes to the
// quantity; a result without one asks for the validity. An empty number or a disabled edit,
// meaning no open record, is ignored.
void TAbaLoteCadItem::dbedtNUM_LOTEExit()
{
    const QString numero = dbedtNUM_LOTE->text().trimmed();
    if (numero.isEmpty() || !dbedtNUM_LOTE->isEnabled())
        return;
    const std::optional<QVariant> validade =
        TConsultasItem(m_editor.m_conexao)
            .ValidadeLote(InteiroCampo(m_editor.m_hospede.Linhas(), QStringLiteral("ID_IDENTIFICADOR")),
                          numero);
    if (!validade) {
        dbedtDT_FABRICACAO->setEnabled(true);
        dbedtDT_FABRICACAO->setFocus();
        return;
    }
    const bool temValidade = validade->isValid() && validade->toDate().isValid();
    dbedtDT_VALIDAD->setText(temValidade ? validade->toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                         : QString());
    // A validity found for the lot is locked, so it cannot be typed over; without one the edit
    // stays open.
    dbedtDT_VALIDAD->setEnabled(!temValidade);
    if (temValidade)
        dbedtQTD_ENTRADA->setFocus();
    else
        dbedtDT_VALIDAD->setFocus();
}

// Returns false only for a negative quantity, which is replaced by 0 and gets the focus back. A
// disabled edit passes, as no lot is being typed.
bool TAbaLoteCadItem::dbedtQTD_ENTRADAExit()
{
    if (!dbedtQTD_ENTRADA->isEnabled() || LeNumero(dbedtQTD_ENTRADA->text()) >= Currency())
        return true;
    shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                           MessageKind::Warning);
    dbedtQTD_ENTRADA->setText(QStringLiteral("0"));
    dbedtQTD_ENTRADA->setFocus();
    return false;
}

// Both panels are built for every line; the kind of line decides which one is seen.
void TAbaLoteCadItem::MostraParte(bool venda)
{
    pnlLoteVenda->setVisible(venda);
    pnlLoteCompra->setVisible(!venda);
}

// Sets the sale panel by how the lots are filled. Manual opens the grid and the search; a return
// opens the grid alone; an import alone opens neither. In all three cases the line's quantity edit
// is locked, since the figure comes from elsewhere. The quantity and unit edits are only ever
// disabled here, so enabling them again is left to the caller.
void TAbaLoteCadItem::PreparaLotesVenda(bool manual, bool devolucao, bool importado)
{
    dbgLoteVenda->setEnabled(manual || devolucao);
    edtPesquisarLote->setEnabled(manual);
    btnPesquisar->setEnabled(manual);
    if (manual) {
        ClientDataSet &l = m_editor.m_hospede.Linhas();
        // A negative quantity is raised to 0 first, because QtdLinhaPelosLotes works out the new
        // quantity from the one already on the line.
        if (MoedaCampo(l, QStringLiteral("QTD_ITEM")) < Currency()) {
            if (l.state() == DataSetState::Browse)
                l.edit();
            DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency()));
        }
    }
    if (manual || devolucao || importado)
        m_editor.KvDBEditQuantidade->setEnabled(false);
    if (manual)
        m_editor.cbUnidade->setEnabled(false);
    // For an unlinked return the lots are the next thing to fill in, so the editor goes straight
    // to this tab.
    if (!manual && devolucao && m_editor.bDevSemVinculo) {
        m_editor.PageControl1->setCurrentWidget(m_editor.tsLote);
        FocaQuantidadeBaixar();
    }
}

void TAbaLoteCadItem::FocaQuantidadeBaixar()
{
    // Keeps the current row if there is one, otherwise takes the first.
    const QModelIndex atual = dbgLoteVenda->currentIndex();
    dbgLoteVenda->setCurrentIndex(dbgLoteVenda->dataModel()->index(atual.isValid() ? atual.row() : 0, 3));
    dbgLoteVenda->setFocus();
}

void TAbaLoteCadItem::MostraLotesCompra()
{
    // the line's purchase lots, those marked for deletion left out
    const int numItem = InteiroCampo(m_editor.m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    // The filter holds a copy of the item number, so this method must be called again when the
    // current line changes. Rows marked "D" are hidden, yet remain in the dataset.
    m_editor.CDSLOTE.setFilter([numItem](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("NUM_ITEM")).toInt() == numItem &&
               r.value(QStringLiteral("STATUSGRAVACAO")).toString() != QLatin1String("D");
    });
    m_editor.CDSLOTE.setFiltered(true);
}

void TAbaLoteCadItem::btnLoteIncluirClick()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    // A lot still being typed is closed first; if it is refused, no new record is opened and its
    // values stay in the edits.
    if (!btnLoteOKClick())
        return;
    m_editor.CDSLOTE.append();
    // "I" marks a row added in this editing; btnLoteExcluirClick relies on it to remove such a row
    // outright.
    DefineCampo(m_editor.CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("I"));
    DefineCampo(m_editor.CDSLOTE, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(m_editor.CDSLOTE, QStringLiteral("NUM_ITEM"), InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    // ID_LOTE 0 also tells btnLoteExcluirClick that there is no stored lot whose sales need
    // looking up.
    for (const char *zero : {"ID_LOTE", "ID_NFVITEM"})
        DefineCampo(m_editor.CDSLOTE, QString::fromLatin1(zero), 0);
    for (const char *zero : {"QTD_ENTRADA", "QTD_ATUAL", "QTD_ATUALIZAR"})
        DefineCampo(m_editor.CDSLOTE, QString::fromLatin1(zero), QVariant::fromValue(Currency()));
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA}) {
        e->clear();
        e->setEnabled(true);
    }
    btnLoteOK->setEnabled(true);
    dbedtNUM_LOTE->setFocus();
}

bool TAbaLoteCadItem::dbedtDT_FABRICACAOExit()
{
    // The function gives the message of refusal, or an empty text to accept. Today's date passes
    // here and also as a validity, since both comparisons are strict.
    return ConfereDataLote(dbedtDT_FABRICACAO, [this](QDate d) {
        return d > m_editor.hoje() ? QStringLiteral("Data de fabricação do lote maior que a data atual.")
                                   : QString();
    });
}

bool TAbaLoteCadItem::dbedtDT_VALIDADExit()
{
    return ConfereDataLote(dbedtDT_VALIDAD, [this](QDate d) {
        return d < m_editor.hoje() ? QStringLiteral("Data de validade do lote vencida.") : QString();
    });
}

// Closes the record being typed. True means that no record is open any more, including when there
// was none, so other methods can call it without asking; false means that a value was refused and
// the record stays open.
bool TAbaLoteCadItem::btnLoteOKClick()
{
    if (m_editor.CDSLOTE.state() != DataSetState::Insert && m_editor.CDSLOTE.state() != DataSetState::Edit)
        return true;
    // Checked again here because the button, or a method calling this one, can be reached with a
    // date that was refused when its edit was left.
    if (!dbedtDT_FABRICACAOExit() || !dbedtDT_VALIDADExit())
        return false;
    bool ok = true;
    const Currency entrada = LeNumero(dbedtQTD_ENTRADA->text(), &ok);
    if (entrada < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Warning);
        dbedtQTD_ENTRADA->setText(QStringLiteral("0"));
        dbedtQTD_ENTRADA->setFocus();
        return false;
    }
    const QString numero = dbedtNUM_LOTE->text().trimmed();
    if (numero.isEmpty()) {
        // a row without a number is dropped
        m_editor.CDSLOTE.cancel();
    } else {
        DefineCampo(m_editor.CDSLOTE, QStringLiteral("NUM_LOTE"), numero);
        // The edits are not bound to the dataset, so their texts are converted and copied now. A
        // date that LeData cannot give is stored as null, and a quantity whose reading fails is
        // stored as 0.
        const auto fab = LeData(dbedtDT_FABRICACAO->text());
        const auto val = LeData(dbedtDT_VALIDAD->text());
        DefineCampo(m_editor.CDSLOTE, QStringLiteral("DT_FABRICACAO"),
                    fab ? QVariant(fab->startOfDay()) : QVariant());
        DefineCampo(m_editor.CDSLOTE, QStringLiteral("DT_VALIDAD"),
                    val ? QVariant(val->startOfDay()) : QVariant());
        DefineCampo(m_editor.CDSLOTE, QStringLiteral("QTD_ENTRADA"),
                    QVariant::fromValue(ok ? entrada : Currency()));
        m_editor.CDSLOTE.post();
    }
    // With the record closed the edits go back to empty and disabled, which also makes the exit
    // handlers of the number and the quantity do nothing.
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA}) {
        e->clear();
        e->setEnabled(false);
    }
    btnLoteOK->setEnabled(false);
    btnLoteIncluir->setFocus();
    return true;
}

void TAbaLoteCadItem::btnLoteExcluirClick()
{
    // Closing the open record first means that the row removed below is a posted one; a lot
    // without a number is dropped at this point, which may leave the list empty.
    if (!btnLoteOKClick())
        return;
    if (m_editor.CDSLOTE.isEmpty())
        return;
    // Only a lot with an id above 0 can have been sold already, and a sold one is kept.
    const int idLote = InteiroCampo(m_editor.CDSLOTE, QStringLiteral("ID_LOTE"));
    if (idLote > 0) {
        if (TConsultasItem(m_editor.m_conexao).LoteVendido(idLote)) {
            shared::MostraMensagem(
                QStringLiteral("Não é possivel excluir o item, pois já foi efetuada venda de lote."),
                MessageKind::Information);
            return;
        }
    }
    // A row added in this editing just disappears. Any other row is kept and marked "D", so the
    // deletion stays recorded in the dataset while the filter of MostraLotesCompra hides it.
    if (TextoCampo(m_editor.CDSLOTE, QStringLiteral("STATUSGRAVACAO")) == QLatin1String("I")) {
        m_editor.CDSLOTE.deleteRecord();
    } else {
        m_editor.CDSLOTE.edit();
        DefineCampo(m_editor.CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("D"));
        m_editor.CDSLOTE.post();
    }
}

// Takes the text typed in the quantity column and returns true once the lot row is written. Other
// columns, an empty list, an unreadable number and a negative one return false and change nothing.
bool TAbaLoteCadItem::dbgLoteVendaCellEdited(int coluna, const QString &texto)
{
    ClientDataSet &lv = m_editor.cdsLoteVenda;
    if (coluna != 3 || lv.isEmpty())
        return false;
    bool ok = true;
    // An emptied cell counts as 0, so clearing it takes the lot out of the line.
    const Currency nova = texto.trimmed().isEmpty() ? Currency() : LeNumero(texto, &ok);
    if (!ok || nova < Currency()) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        return false;
    }
    // The old quantity has to be read before the row is written, because the line is adjusted by
    // the difference. If a lot has 5, 8 is typed and the host does not allow the change, 5 is
    // written back and the line is left alone.
    cValorLote = MoedaCampo(lv, QStringLiteral("QTIDADE"));
    Currency fica = nova;
    // a price table with a later line of the item keeps the line's quantity, and so the lot's
    if (nova != cValorLote && m_editor.bTerminou_OnShow && !m_editor.m_hospede.PodeAlterarQtdLinha())
        fica = cValorLote;
    lv.edit();
    DefineCampo(lv, QStringLiteral("QTIDADE"), QVariant::fromValue(fica));
    lv.post();
    if (fica != cValorLote)
        QtdLinhaPelosLotes(cValorLote, fica);
    return true;
}

// Carries a lot's change from antes to agora over to the line's QTD_ITEM. It expects the lot row
// to be posted already and still current.
void TAbaLoteCadItem::QtdLinhaPelosLotes(Currency antes, Currency agora)
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    // The line keeps its quantity when automatic summing is off or bTotalRestante is set, when it
    // was imported and the note is not a clone, and when DEV_INTEGRAL is "N". That last field is
    // tested for existence first, as the dataset may not have it.
    if (!m_editor.bSomarLoteAut || m_editor.bTotalRestante)
        return;
    if (!ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull() &&
        !m_editor.m_hospede.NotaClonada())
        return;
    if (l.findField(QStringLiteral("DEV_INTEGRAL")) &&
        TextoCampo(l, QStringLiteral("DEV_INTEGRAL")) == QLatin1String("N"))
        return;
    ClientDataSet &lv = m_editor.cdsLoteVenda;
    // Sums the other rows only; recNo counts from 1 and row from 0, hence the subtraction.
    Currency outrosLotes;
    for (int row = 0; row < lv.recordCount(); ++row)
        if (row != lv.recNo() - 1)
            outrosLotes += ComoMoeda(ValorLinha(lv, row, QStringLiteral("QTIDADE")));
    // the lots carry the line: its quantity follows the change; while no lot holds any of it yet (a new
    // line's first lot) the line takes the lot's quantity
    const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    // A line of 10 whose lot goes from 4 to 6 becomes 10 - 4 + 6 = 12. A new line of 1 whose first
    // lot is 5 becomes 5, not 6, as no lot held anything before. A second lot of 3 then makes it 5
    // - 0 + 3 = 8.
    const Currency nova =
        qtd.isZero() || (outrosLotes.isZero() && antes.isZero()) ? agora : qtd - antes + agora;
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(nova));
    // The edit is updated by hand, since this path does not show the whole line again.
    m_editor.KvDBEditQuantidade->setText(Mostra(nova, shared::CasasDecimaisQtde));
}

// Compares the current lot's outgoing quantity with its balance, and returns false only when the
// user declines to go beyond it. The question is asked just when VENDAS_ESTOQUE_NEGATIVO is "N".
// With a balance of 10, taking 10 passes silently and taking 12 asks.
bool TAbaLoteCadItem::VerificaSaldoLoteVenda()
{
    ClientDataSet &lv = m_editor.cdsLoteVenda;
    // An edit still in progress is closed first, so that the comparison sees the row's final
    // quantity.
    lv.checkBrowseMode();
    if (lv.isEmpty() || shared::LeParametro(m_editor.m_conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) !=
                            QLatin1String("N"))
        return true;
    const Currency saldo = MoedaCampo(lv, QStringLiteral("QTD_ATUAL"));
    const Currency saida = MoedaCampo(lv, QStringLiteral("QTIDADE"));
    if (saida <= saldo)
        return true;
    return shared::CaixaMensagem(TextoConfirmaSaidaLote(saldo, saida), QStringLiteral("Confirmação"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

// Puts the user back in the quantity of the lot that was declined. The row is noted now, but the
// cell is opened from the event loop, after the key or the closing cell editor has been dealt
// with; the QPointer covers a grid destroyed in between.
void TAbaLoteCadItem::ReabreCelula()
{
    QPointer<platform::ui::DBGrid> grade(dbgLoteVenda);
    const int linha = m_editor.cdsLoteVenda.recNo() - 1;
    QTimer::singleShot(0, this, [grade, linha] {
        if (!grade || !grade->dataModel())
            return;
        const QModelIndex celula = grade->dataModel()->index(linha, 3);
        grade->setFocus();
        grade->setCurrentIndex(celula);
        grade->edit(celula);
    });
}

void TAbaLoteCadItem::ProximoLote()
{
    ClientDataSet &lv = m_editor.cdsLoteVenda;
    // After the last lot the focus goes on to the unit price. Otherwise recNo, which counts from
    // 1, is already the zero-based grid row of the next lot: on lot 2 of 5 it is 2, the third row.
    if (lv.recNo() >= lv.recordCount()) {
        QPointer<QLineEdit> unitario(m_editor.KvDBEditUnitario);
        QTimer::singleShot(0, this, [unitario] {
            if (unitario)
                unitario->setFocus();
        });
        return;
    }
    // once the typing has ended: the next lot, on its quantity
    const int linha = lv.recNo();
    QPointer<platform::ui::DBGrid> grade(dbgLoteVenda);
    QTimer::singleShot(0, this, [grade, linha] {
        if (!grade || !grade->dataModel())
            return;
        grade->setFocus();
        grade->setCurrentIndex(grade->dataModel()->index(linha, 3));
    });
}

// Handles keys pressed on the grid itself; true means the key is used up. Enter and Tab check the
// balance and go to the next lot, while Up and Down only check it and then return false, so the
// grid makes the move.
bool TAbaLoteCadItem::dbgLoteVendaKeyDown(QKeyEvent *evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Delete && (evento->modifiers() & Qt::ControlModifier))
        return true; // a lot of the list is never removed
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (!enter && tecla != Qt::Key_Tab && tecla != Qt::Key_Down && tecla != Qt::Key_Up)
        return false;
    if (!VerificaSaldoLoteVenda()) {
        ReabreCelula();
        return true;
    }
    if (enter || tecla == Qt::Key_Tab) {
        ProximoLote();
        return true;
    }
    return false;
}

// The counterpart of dbgLoteVendaKeyDown for a cell being typed, whose keys go to the cell editor.
// Qt's delegate reports Enter as SubmitModelCache and Tab as EditNextItem; other endings, such as
// Escape, are left to the grid.
bool TAbaLoteCadItem::dbgLoteVendaEditEnd(QAbstractItemDelegate::EndEditHint dica)
{
    if (dica != QAbstractItemDelegate::SubmitModelCache && dica != QAbstractItemDelegate::EditNextItem)
        return false;
    if (!VerificaSaldoLoteVenda()) {
        ReabreCelula();
        return true;
    }
    ProximoLote();
    return true;
}

// Leaving the lots counts as leaving the quantity edit, which may be locked while the lots set the
// figure, so its exit handling is started from here when the line has a quantity.
void TAbaLoteCadItem::dbgLoteVendaExit()
{
    m_editor.cdsLoteVenda.checkBrowseMode();
    if (MoedaCampo(m_editor.m_hospede.Linhas(), QStringLiteral("QTD_ITEM")) > Currency())
        m_editor.KvDBEditQuantidadeExit(false);
}

bool TAbaLoteCadItem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dbgLoteVenda && evento->type() == QEvent::FocusOut) {
        // the focus going to the cell being typed stays in the grid: looked at once the focus has moved
        QPointer<platform::ui::DBGrid> grade(dbgLoteVenda);
        QTimer::singleShot(0, this, [this, grade] {
            // The window's own focus widget is asked, not the application's: when another window
            // becomes active this one still remembers the grid or its cell, and that is not taken
            // as leaving.
            QWidget *foco = grade ? grade->window()->focusWidget() : nullptr;
            if (grade && foco && foco != grade && !grade->isAncestorOf(foco))
                dbgLoteVendaExit();
        });
    }
    // The event is only observed and goes on to its usual handling.
    return QObject::eventFilter(objeto, evento);
}

// Finds the first lot whose number begins with the text, ignoring case: "ab" finds "AB12" but not
// "XAB1". The search starts from the top each time, so pressing again gives the same lot, and an
// empty text stops at the first row.
void TAbaLoteCadItem::btnPesquisarClick()
{
    ClientDataSet &lv = m_editor.cdsLoteVenda;
    const QString texto = edtPesquisarLote->text().trimmed();
    // A quantity being edited is closed before the current record moves to another lot.
    lv.checkBrowseMode();
    for (int row = 0; row < lv.recordCount(); ++row) {
        if (!ValorLinha(lv, row, QStringLiteral("NUM_LOTE"))
                 .toString()
                 .startsWith(texto, Qt::CaseInsensitive))
            continue;
        // The dataset and the grid are both moved, with recNo one above the grid's row.
        lv.setRecNo(row + 1);
        dbgLoteVenda->setCurrentIndex(dbgLoteVenda->dataModel()->index(row, 3));
        dbgLoteVenda->setFocus();
        return;
    }
    shared::MostraMensagem(QStringLiteral("Lote não encontrado"), MessageKind::Information);
}

} // namespace tavil::backoffice::items
