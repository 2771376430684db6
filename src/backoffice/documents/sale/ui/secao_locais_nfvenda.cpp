/*
 * Lets the user search for the pickup supplier and the delivery customer of an invoice and stores
 * the code of the party found. Both places run through the same steps, told apart by the editor,
 * grid, data set and field name passed along. Enter leads to PesquisaParte, which loads the list
 * and takes a single matching row; leaving the panel leads to LigaParte, which settles whatever
 * text was left. The editor's "Tag" property carries an already chosen code between the two, with
 * 0 for none. Column 0 of either data set must be the party's code.
 */
#include "backoffice/documents/sale/ui/secao_locais_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

TSecaoLocaisNFVenda::TSecaoLocaisNFVenda(TFormNFVenda &janela, QWidget *corpo)
    : QObject(&janela), m_janela(janela), dsRetirada(std::make_unique<platform::dataset::DataSource>()),
      dsEntrega(std::make_unique<platform::dataset::DataSource>())
{
    Monta(corpo);
}

// Defined here, where DataSource is a complete type, as destroying the unique_ptr members
// requires.
TSecaoLocaisNFVenda::~TSecaoLocaisNFVenda() = default;

// Builds the widgets, binds each grid to its data set and connects the events. The event filters
// go on last, when both editors and both grids exist.
void TSecaoLocaisNFVenda::Monta(QWidget *corpo)
{
    auto *g = new QGridLayout(corpo);
    g->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenu(&m_janela);
    // A new mode repeats the searches in progress. Blank editors are skipped because a search with
    // no text clears the party stored on the invoice.
    ModosPesquisa(menu, modoLocais, [this](sale_form::TModoPesquisa modo) {
        modoLocais = modo;
        if (!EditRetirada->text().trimmed().isEmpty())
            EditRetiradaKeyPress(Qt::Key_Return);
        if (!EditEntrega->text().trimmed().isEmpty())
            EditEntregaKeyPress(Qt::Key_Return);
    });
    pnlRetirada = PainelPesquisa(corpo, "pnlNomeRetirada", EditRetirada, "EditRetirada", DBGridRetirada,
                                 "DBGridRetirada", menu);
    pnlEntrega = PainelPesquisa(corpo, "pnlPesquisaEntrega", EditEntrega, "EditEntrega", DBGridEntrega,
                                "DBGridEntrega", menu);
    dsRetirada->setDataSet(&qryRetirada);
    DBGridRetirada->setDataSource(dsRetirada.get());
    dsEntrega->setDataSet(&qryEntrega);
    DBGridEntrega->setDataSource(dsEntrega.get());
    // under each search, the chosen party's data (read only) and its "OK"
    auto dadosParte = [corpo](const char *prefixo, std::vector<QLineEdit *> &campos) {
        auto *w = new QWidget(corpo);
        auto *gd = new QGridLayout(w);
        gd->setContentsMargins(0, 0, 0, 0);
        const std::pair<const char *, const char *> rotulos[] = {{"CNPJ", "CNPJ/CPF"},
                                                                 {"END_COMPLETO", "Endereço"},
                                                                 {"END_BAIRRO", "Bairro"},
                                                                 {"END_CEP", "CEP"},
                                                                 {"CIDADE", "Cidade"},
                                                                 {"UF", "UF"},
                                                                 {"FONE_COMER_COMPLETO", "Telefone"},
                                                                 {"INSC_ESTAD", "Inscrição Estadual"}};
        int i = 0;
        // Fields are laid out four to a row with the label above the editor. UF has i = 5, so its
        // label goes to row 2, column 1 and its editor to row 3, column 1. The "campo" property
        // holds the column name that MostraDadosParte reads.
        for (const auto &[campo, rotulo] : rotulos) {
            auto *e = Edit(w, (QByteArray(prefixo) + campo).constData(), 0, true);
            e->setProperty("campo", QString::fromLatin1(campo));
            gd->addWidget(new QLabel(QString::fromUtf8(rotulo), w), (i / 4) * 2, i % 4);
            gd->addWidget(e, (i / 4) * 2 + 1, i % 4);
            campos.push_back(e);
            ++i;
        }
        return w;
    };
    BitBtnOKRetirada = Botao(corpo, "BitBtnOKRetirada", QStringLiteral("OK"));
    btnOKEntrega = Botao(corpo, "btnOKEntrega", QStringLiteral("OK"));
    g->addWidget(new QLabel(QStringLiteral("Local de Retirada"), corpo), 0, 0);
    g->addWidget(pnlRetirada, 0, 1);
    g->addWidget(dadosParte("edtRetirada_", camposRetirada), 1, 1);
    g->addWidget(BitBtnOKRetirada, 1, 2, Qt::AlignBottom);
    g->addWidget(new QLabel(QStringLiteral("Local de Entrega"), corpo), 2, 0);
    g->addWidget(pnlEntrega, 2, 1);
    // Kept in a member because NaEntrega has to recognise these fields as part of the delivery
    // place.
    m_dadosEntrega = dadosParte("edtEntrega_", camposEntrega);
    g->addWidget(m_dadosEntrega, 3, 1);
    g->addWidget(btnOKEntrega, 3, 2, Qt::AlignBottom);
    for (QPushButton *b : {BitBtnOKRetirada, btnOKEntrega})
        connect(b, &QPushButton::clicked, &m_janela, &TFormNFVenda::BitBtnOKRetiradaClick);
    connect(dsRetirada.get(), &platform::dataset::DataSource::dataChanged, this,
            [this] { MostraDadosParte(qryRetirada, camposRetirada); });
    connect(dsEntrega.get(), &platform::dataset::DataSource::dataChanged, this,
            [this] { MostraDadosParte(qryEntrega, camposEntrega); });
    // A row of a list chosen by double-click or Enter: as if its code were typed.
    shared::EscolheNaLista(DBGridRetirada, [this] {
        // The code replaces the typed text and goes through the normal search, so the row is
        // stored by the same path as a code entered by hand.
        EditRetirada->setText(qryRetirada.fieldByName(QStringLiteral("ID_FORNEC")).asString().trimmed());
        EditRetiradaKeyPress(Qt::Key_Return);
    });
    shared::EscolheNaLista(DBGridEntrega, [this] {
        EditEntrega->setText(qryEntrega.fieldByName(QStringLiteral("ID_CLIENTE")).asString().trimmed());
        EditEntregaKeyPress(Qt::Key_Return);
    });
    // a row clicked in the list is the party at once
    connect(DBGridRetirada, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        TomaLinhaDaLista(EditRetirada, qryRetirada, "ID_FORNEC_RETIRADA", i.row(), true);
    });
    connect(DBGridEntrega, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        TomaLinhaDaLista(EditEntrega, qryEntrega, "ID_CLIENTE_ENTREGA", i.row(), true);
    });
    // Entering the delivery place from elsewhere shows the invoice's delivery party again (the form's own
    // connection, which its closing undoes).
    connect(qApp, &QApplication::focusChanged, &m_janela, [this](QWidget *antes, QWidget *agora) {
        // Both ends of the focus change are tested, so moving between the search, its list, the
        // data and the OK button does not start the search again.
        if (!m_janela.dados.estado.bshowing && NaEntrega(agora) && !NaEntrega(antes))
            pnlEntregaEnter();
    });
    for (QWidget *w : {static_cast<QWidget *>(EditRetirada), static_cast<QWidget *>(EditEntrega),
                       static_cast<QWidget *>(DBGridRetirada), static_cast<QWidget *>(DBGridEntrega)})
        w->installEventFilter(this);
}

// Puts the name of row `linha` in the search; with `liga` its code is also stored at once. Moving
// through the list with the keys passes false, and the code is settled by LigaParte when the panel
// is left. A grid with no current row gives -1, which is ignored.
void TSecaoLocaisNFVenda::TomaLinhaDaLista(QLineEdit *edit, ClientDataSet &ds, const char *campoParte,
                                           int linha, bool liga)
{
    if (!ds.active() || linha < 0 || linha >= ds.recordCount())
        return;
    edit->setText(ds.valueAt(linha, ds.fieldByName(QStringLiteral("NOME")).index()).toString().trimmed());
    if (liga)
        m_janela.GravaCampo(campoParte, ds.valueAt(linha, 0).toInt());
}

bool TSecaoLocaisNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter is installed on four widgets, so anything that is not part of the pickup belongs
    // to the delivery.
    const bool retirada = objeto == EditRetirada || objeto == DBGridRetirada;
    if (evento->type() == QEvent::FocusOut && !m_janela.dados.estado.bshowing) {
        // the panel is left only when the focus goes outside it (its list is part of it)
        QWidget *painel = retirada ? pnlRetirada : pnlEntrega;
        // Opening a menu or switching to another window takes the focus away without the user
        // having left the panel.
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this, painel, retirada] {
                    // Asked in a queued call, when the focus has reached its new widget; during
                    // FocusOut it is not yet known. Moving from the search into its own list ends
                    // here without storing anything.
                    QWidget *novo = QApplication::focusWidget();
                    if (novo && painel->isAncestorOf(novo))
                        return;
                    if (retirada)
                        PanelRetiradaExit();
                    else
                        PanelEntregaExit();
                },
                Qt::QueuedConnection);
        return QObject::eventFilter(objeto, evento);
    }
    // a row reached by the keys in the list is shown in the search, which leaving the panel then takes
    if (evento->type() == QEvent::KeyRelease && (objeto == DBGridRetirada || objeto == DBGridEntrega)) {
        // Handled on release, after the key press has moved the current row. Enter is left to the
        // choice set up in Monta, and Escape goes back to the search.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Escape) {
            auto *grade = static_cast<platform::ui::DBGrid *>(objeto);
            TomaLinhaDaLista(retirada ? EditRetirada : EditEntrega, retirada ? qryRetirada : qryEntrega,
                             retirada ? "ID_FORNEC_RETIRADA" : "ID_CLIENTE_ENTREGA",
                             grade->currentIndex().row(), false);
        }
        return QObject::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (objeto == DBGridRetirada || objeto == DBGridEntrega) {
        if (k->key() == Qt::Key_Escape) {
            (retirada ? EditRetirada : EditEntrega)->setFocus();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
    if (objeto != EditRetirada && objeto != EditEntrega)
        return QObject::eventFilter(objeto, evento);
    // Down: into the unfolded list, else on to the next control
    if (k->key() == Qt::Key_Down) {
        platform::ui::DBGrid *grade = retirada ? DBGridRetirada : DBGridEntrega;
        if (grade->isVisible()) {
            grade->setFocus();
            return true;
        }
        // Sends a Tab so that Qt's own tab order picks the next control. It carries no text, so it
        // does not reset "Tag" below.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(objeto, &tab);
        return true;
    }
    // Tested before "Tag" is reset, so a refused quote does not lose the chosen code.
    if (RecusaAspas(*k))
        return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (objeto == EditRetirada)
            EditRetiradaKeyPress(Qt::Key_Return);
        else
            EditEntregaKeyPress(Qt::Key_Return);
        return true;
    }
    // LigaParte prefers a code in "Tag" to the text, so typing has to forget it or the earlier
    // party would be stored under a new name. Keys without text, such as the arrows, leave it
    // alone.
    if (!k->text().isEmpty())
        objeto->setProperty("Tag", 0);
    return QObject::eventFilter(objeto, evento);
}

// Repeats the search by code for each place the invoice has, filling the names and data. A null
// field reads as 0 and is skipped: with supplier 12 and no delivery customer, just the pickup is
// searched and the result is true.
bool TSecaoLocaisNFVenda::MostraLocaisDaNota()
{
    bool temLocais = false;
    for (auto [edit, campo] :
         {std::pair{EditRetirada, "ID_FORNEC_RETIRADA"}, std::pair{EditEntrega, "ID_CLIENTE_ENTREGA"}}) {
        const int id = m_janela.Campo(campo).toInt();
        if (id <= 0)
            continue;
        temLocais = true;
        edit->setText(QString::number(id));
        if (edit == EditRetirada)
            EditRetiradaKeyPress(Qt::Key_Return);
        else
            EditEntregaKeyPress(Qt::Key_Return);
    }
    return temLocais;
}

// Climbs through the parents, so a control nested inside the panel counts too. A null widget, as
// when the focus comes from outside the application, gives false.
bool TSecaoLocaisNFVenda::NaEntrega(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (w == pnlEntrega || w == btnOKEntrega || w == m_dadosEntrega)
            return true;
    return false;
}

// Restores the stored party over any text left in the search; with no party stored, that text
// stays.
void TSecaoLocaisNFVenda::pnlEntregaEnter()
{
    const int id = m_janela.Campo("ID_CLIENTE_ENTREGA").toInt();
    if (id <= 0)
        return;
    EditEntrega->setText(QString::number(id));
    EditEntregaKeyPress(Qt::Key_Return);
}

// Each editor finds its column by its "campo" property. A closed or empty data set, a missing
// column and a null value all show as blank, so no data of an earlier party remains.
void TSecaoLocaisNFVenda::MostraDadosParte(ClientDataSet &ds, const std::vector<QLineEdit *> &campos)
{
    const bool temLinha = ds.active() && !ds.isEmpty();
    for (QLineEdit *e : campos) {
        const auto *f = temLinha ? ds.findField(e->property("campo").toString()) : nullptr;
        e->setText(f && !f->isNull() ? f->asString().trimmed() : QString());
    }
}

void TSecaoLocaisNFVenda::EditRetiradaKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PesquisaParte(TPainelPesquisa::Retirada, EditRetirada, DBGridRetirada, qryRetirada,
                      "ID_FORNEC_RETIRADA");
}

void TSecaoLocaisNFVenda::EditEntregaKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PesquisaParte(TPainelPesquisa::Entrega, EditEntrega, DBGridEntrega, qryEntrega, "ID_CLIENTE_ENTREGA");
}

// Runs the search for the typed text. A party is stored here in a single case, one row that
// matches; several rows, or one that does not match, leave the field as it was and the choice to
// the user.
void TSecaoLocaisNFVenda::PesquisaParte(TPainelPesquisa painel, QLineEdit *edit, platform::ui::DBGrid *grade,
                                        ClientDataSet &ds, const char *campoParte)
{
    QPushButton *ok = &ds == &qryRetirada ? BitBtnOKRetirada : btnOKEntrega;
    const QString texto = edit->text();
    // Enter on an empty search is how a place is removed: the field becomes null, the list is
    // closed and the data are blanked.
    if (texto.trimmed().isEmpty()) {
        m_janela.GravaCampo(campoParte, QVariant());
        ds.close();
        MostraDadosParte(ds, &ds == &qryRetirada ? camposRetirada : camposEntrega);
        FocaOK(ok);
        return;
    }
    sale_form::TOpcoesPesquisa op;
    op.modo = modoLocais;
    op.tagId = edit->property("Tag").toInt();
    const sale_form::TPesquisaPainel p = sale_form::MontaPesquisaPainel(painel, texto, op);
    // MontaPesquisaPainel may give back a different text, and the comparisons below use what the
    // editor holds from here on. Setting the text in code does not pass through the key filter, so
    // "Tag" keeps its value.
    edit->setText(p.textoEdit);
    shared::CarregaDataSet(m_janela.conexao(), ds, p.sql, p.valores);
    // the pickup list shows the supplier's code beside the name
    if (painel == TPainelPesquisa::Retirada)
        grade->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 320},
                           GridColumn{QStringLiteral("ID_FORNEC"), QStringLiteral("Código"), 45}});
    else
        grade->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 320}});
    grade->setVisible(p.desdobraGrade);
    MostraDadosParte(ds, &ds == &qryRetirada ? camposRetirada : camposEntrega);
    // Nothing found: the text stays selected to be typed over, and the party already on the
    // invoice is not changed.
    if (ds.isEmpty()) {
        edit->setProperty("Tag", 0);
        edit->selectAll();
        return;
    }
    ds.first();
    const QString id = ds.fieldCount() == 0 ? QString() : ds.valueAt(0, 0).toString().trimmed();
    // Just the first row is compared with the text, by name, code, phone or CNPJ.
    const sale_form::TLinhaPesquisada linha{
        ds.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
        id,
        {ds.fieldByName(QStringLiteral("FONE_COMER_COMPLETO")).asString()},
        {ds.fieldByName(QStringLiteral("CNPJ")).asString()}};
    if (sale_form::CorrespondePesquisa(edit->text(), linha)) {
        // If 12 is typed and the one row found has code 12 and name Alfa, a match puts Alfa in the
        // editor and 12 in the field. "Tag" returns to 0, and leaving the panel then finds the
        // name equal to the current row. With several rows nothing is stored yet.
        if (ds.recordCount() == 1) {
            edit->setText(linha.nome);
            m_janela.GravaCampo(campoParte, id.toInt());
            edit->setProperty("Tag", 0);
            grade->hide();
            FocaOK(ok);
        }
        return;
    }
    edit->setProperty("Tag", 0);
    // a name begun: the list takes the focus to choose from
    if (linha.nome.toUpper().contains(edit->text().trimmed().toUpper()) && grade->isVisible())
        grade->setFocus();
    else
        edit->selectAll();
}

void TSecaoLocaisNFVenda::FocaOK(QPushButton *ok)
{
    // While bshowing is set the search can fill the places without pulling the focus to the
    // button.
    if (!m_janela.dados.estado.bshowing && ok->isVisible())
        ok->setFocus();
}

void TSecaoLocaisNFVenda::PanelRetiradaExit()
{
    // The party is settled before the list is hidden.
    LigaParte(TPainelPesquisa::Retirada, EditRetirada, qryRetirada, "ID_FORNEC_RETIRADA");
    DBGridRetirada->hide();
}

void TSecaoLocaisNFVenda::PanelEntregaExit()
{
    LigaParte(TPainelPesquisa::Entrega, EditEntrega, qryEntrega, "ID_CLIENTE_ENTREGA");
    DBGridEntrega->hide();
}

// Settles the text left in the search, trying in turn the code in "Tag", the current row when its
// name equals the text, and a new lookup. Blank text changes nothing here; removing the party is
// done by Enter in PesquisaParte.
void TSecaoLocaisNFVenda::LigaParte(TPainelPesquisa painel, QLineEdit *edit, ClientDataSet &ds,
                                    const char *campoParte)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return;
    const int tag = edit->property("Tag").toInt();
    if (tag > 0) {
        m_janela.GravaCampo(campoParte, tag);
        return;
    }
    auto nome = [&ds] { return ds.fieldByName(QStringLiteral("NOME")).asString().trimmed(); };
    // The test for an open, filled data set comes first because nome() reads the current row.
    if (!ds.active() || ds.isEmpty() || nome().toUpper() != texto.toUpper()) {
        const sale_form::TPesquisaPainel p = sale_form::MontaLigacaoPainel(painel, texto);
        shared::CarregaDataSet(m_janela.conexao(), ds, p.sql, p.valores);
        if (ds.isEmpty())
            return;
        ds.first();
        // Record numbers start at 1. For "mar" with the rows Casa Mar and Marina, the loop stops
        // at the second, since its name begins with the text, and the editor shows Marina.
        for (int i = 1; i <= ds.recordCount(); ++i) {
            ds.setRecNo(i);
            if (nome().startsWith(texto, Qt::CaseInsensitive)) {
                edit->setText(nome());
                break;
            }
        }
        // With no name beginning with the text, the loop ends on the last row, so the first is
        // taken as the candidate.
        if (!nome().startsWith(texto, Qt::CaseInsensitive))
            ds.first();
    }
    // The candidate is stored if its name contains the typed text, wherever it stands: "mar"
    // accepts Casa Mar, while a row without it leaves the field alone. recNo counts from 1 and
    // valueAt from 0, hence the subtraction.
    if (nome().toUpper().contains(texto.toUpper()))
        m_janela.GravaCampo(campoParte, ds.valueAt(ds.recNo() - 1, 0).toInt());
}

} // namespace tavil::backoffice::sale
