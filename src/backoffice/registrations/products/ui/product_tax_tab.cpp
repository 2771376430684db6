// The product form's "Tributos Adicionais" tab.
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/catalogos_produto.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/product_tax_fields.h"
#include "backoffice/registrations/products/product_tax_helpers.h"
#include "backoffice/registrations/products/ui/product_fuel_unit_dialogs.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

using campos_produto::Campo;

namespace {

// A percentage typed ("1,65" or "1.65"); empty or not a number: none.
std::optional<Currency> percentualDigitado(const QString &texto)
{
    // An empty optional keeps "no percentage" apart from a typed 0, and mostra() shows the two
    // differently: an empty edit against a zero.
    Currency v;
    return Currency::tryParse(texto.trimmed(), &v) ? std::optional<Currency>(v) : std::nullopt;
}

// Enter and Down in a picker's search edit go into its list (Enter does not choose from there).
class TeclasPesquisa : public QObject
{
public:
    // Handing the object to pai makes it die with the search edit; lista is not owned and must
    // still be alive when a key arrives.
    TeclasPesquisa(QListWidget *lista, QObject *pai) : QObject(pai), m_lista(lista) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Down)
            return false;
        // Moving the focus before returning true means the next Enter reaches the list, where it
        // chooses. The first Enter is consumed, so the dialog's default button does not react to
        // it.
        m_lista->setFocus();
        return true;
    }

private:
    QListWidget *m_lista;
};

// The list of a picker: the code chosen, or nothing when cancelled. The search edit above it keeps the rows
// whose code or description contains its text (all of them for an empty text); it starts with `pesquisa`.
// Enter in the search goes into the list; Enter or a double click in the list chooses; Esc cancels.
std::optional<QString> EscolheCodigo(QWidget *pai, const QString &titulo,
                                     const std::vector<TCodigoDescricao> &lista, const QString &atual,
                                     const QString &pesquisa = QString())
{
    // Modal dialog on the stack: its children, the lambda and the reference to lista are used just
    // while exec() runs.
    QDialog d(pai);
    d.setObjectName(QStringLiteral("ListaCodigos"));
    d.setWindowTitle(titulo);
    auto *v = new QVBoxLayout(&d);
    auto *busca = new QLineEdit(&d);
    busca->setObjectName(QStringLiteral("edtPesquisa"));
    busca->setPlaceholderText(QStringLiteral("Pesquisar"));
    v->addWidget(busca);
    auto *l = new QListWidget(&d);
    l->setObjectName(QStringLiteral("lstCodigos"));
    for (size_t i = 0; i < lista.size(); ++i) {
        auto *item = new QListWidgetItem(lista[i].codigo + QStringLiteral(" - ") + lista[i].descricao, l);
        // The index into lista travels with the row, so filtering and choosing need not take the
        // displayed text apart.
        item->setData(Qt::UserRole, int(i));
    }
    v->addWidget(l);
    const auto filtra = [l, &lista, atual](const QString &texto) {
        const QString t = texto.trimmed();
        // Two candidates are collected in one pass: the first visible row and the visible row
        // whose code equals atual. For codes 10, 20, 21 with atual 21 and the text "2", the values
        // are 1 and 2, so row 2 is selected. If atual were 10, that row is hidden and row 1 is
        // taken.
        int escolhida = -1, primeira = -1;
        for (int r = 0; r < l->count(); ++r) {
            const auto &c = lista[size_t(l->item(r)->data(Qt::UserRole).toInt())];
            const bool mostra = t.isEmpty() || c.codigo.contains(t, Qt::CaseInsensitive) ||
                                c.descricao.contains(t, Qt::CaseInsensitive);
            l->item(r)->setHidden(!mostra);
            if (mostra && primeira < 0)
                primeira = r;
            if (mostra && !atual.isEmpty() && c.codigo == atual)
                escolhida = r;
        }
        // With no visible row the argument is -1, which leaves no current row; accepting then
        // gives an empty result.
        l->setCurrentRow(escolhida >= 0 ? escolhida : primeira);
    };
    busca->setText(pesquisa);
    // Needed even for an empty search: setting the same empty text emits no signal, and this call
    // is what selects the starting row.
    filtra(pesquisa);
    QObject::connect(busca, &QLineEdit::textChanged, &d, filtra);
    busca->installEventFilter(new TeclasPesquisa(l, busca));
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(l, &QListWidget::itemActivated, &d, &QDialog::accept);
    v->addWidget(b);
    busca->setFocus();
    // Besides cancelling, a missing or hidden current row gives no code, so what is returned has
    // been visible to the user.
    if (d.exec() != QDialog::Accepted || !l->currentItem() || l->currentItem()->isHidden())
        return std::nullopt;
    return lista[size_t(l->currentItem()->data(Qt::UserRole).toInt())].codigo;
}

// Characters refused in the benefit codes as in the notes.
bool TemCaractereRecusado(const QString &t)
{
    // One shared string for all calls; the test runs for the edited text and again for each
    // character while cleaning it.
    static const QString recusados = QStringLiteral("\"&<>|¢£§¨ª¬°²³¹º×");
    for (QChar c : t)
        if (recusados.contains(c))
            return true;
    return false;
}

} // namespace

// ligacoes is used twice: the base class is initialised first from the still filled parameter, and
// after that it is moved into m_ligacoes. Using the parameter in the body would find it moved
// from. The body builds the rows and signals; mostra() and carregaTaxas bring in the values.
TAbaTributosProduto::TAbaTributosProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                         const TParametrosProduto &parametros, Ligacoes ligacoes,
                                         QWidget *parent)
    : TAbaProduto(conexao, cadastro, ligacoes, parent), m_parametros(parametros),
      m_ligacoes(std::move(ligacoes))
{
    auto *pai = this;
    auto *f = new QFormLayout(pai);
    ComboBoxEscala = new QComboBox(pai);
    ComboBoxEscala->setObjectName(QStringLiteral("ComboBoxEscala"));
    ComboBoxEscala->installEventFilter(new campos_produto::LimpaComPonto(ComboBoxEscala));
    // The order matters: mostra() selects by fixed index, 0 for blank, 1 for R and 2 for N. le()
    // stores the entry's whole text, and mostra() looks just at how that text begins.
    ComboBoxEscala->addItems({QString(), QStringLiteral("R-Relevante"), QStringLiteral("N-Não Relevante")});
    EditCNPJFabricante = new QLineEdit(pai);
    EditCNPJFabricante->setObjectName(QStringLiteral("EditCNPJFabricante"));
    f->addRow(QStringLiteral("Indicador de Escala:"), ComboBoxEscala);
    f->addRow(QStringLiteral("CNPJ Fabricante:"), EditCNPJFabricante);
    dblTaxa = new QComboBox(pai);
    dblTaxa->setObjectName(QStringLiteral("dblTaxa"));
    f->addRow(QStringLiteral("Taxa ICMS/ISS (Contrib):"), dblTaxa);
    dblTaxaCFe = new QComboBox(pai);
    dblTaxaCFe->setObjectName(QStringLiteral("dblTaxaCFe"));
    f->addRow(QStringLiteral("Taxa ICMS/ISS CFe / NFe Não Contrib:"), dblTaxaCFe);
    // Tied to activated, which setCurrentIndex does not emit, so loading a product or its rate
    // lists does not bring up the notices.
    connect(dblTaxa, &QComboBox::activated, this, [this] { dblTaxa_UFExit(false); });
    connect(dblTaxaCFe, &QComboBox::activated, this, [this] { dblTaxa_UFExit(true); });
    dblTaxaPartilha = new QComboBox(pai);
    dblTaxaPartilha->setObjectName(QStringLiteral("dblTaxaPartilha"));
    f->addRow(QStringLiteral("Taxa ICMS Partilha:"), dblTaxaPartilha);
    dblTaxaFCP = new QComboBox(pai);
    dblTaxaFCP->setObjectName(QStringLiteral("dblTaxaFCP"));
    f->addRow(QStringLiteral("Taxa FCP:"), dblTaxaFCP);
    KvDBEditAliqInterna = Campo("KvDBEditAliqInterna", 10, pai);
    f->addRow(QStringLiteral("% Alíq ICMS Destino:"), KvDBEditAliqInterna);
    dblMotivoDeso = new QComboBox(pai);
    dblMotivoDeso->setObjectName(QStringLiteral("dblMotivoDeso"));
    f->addRow(QStringLiteral("Motivo desoneração:"), dblMotivoDeso);
    // Kept for ajusta(), which hides whole rows, label included, for services.
    m_formTributos = f;
    dblIndicadorTrib = new QComboBox(pai);
    dblIndicadorTrib->setObjectName(QStringLiteral("dblIndicadorTrib"));
    f->addRow(QStringLiteral("Indicador de Trib:"), dblIndicadorTrib);
    connect(dblIndicadorTrib, &QComboBox::activated, this, [this] { dblIndicadorTribCloseUp(); });
    connect(EditCNPJFabricante, &QLineEdit::editingFinished, this, [this] { EditCNPJFabricanteExit(); });
    KvDBEditCSTPIS = Campo("KvDBEditCSTPIS", 2, pai);
    KvDBEditCSTCOFINS = Campo("KvDBEditCSTCOFINS", 2, pai);
    KvDBEditNatReceita = Campo("KvDBEditNatReceita", 3, pai);
    KvDBEditPIS = Campo("KvDBEditPIS", 10, pai);
    KvDBEditCOFINS = Campo("KvDBEditCOFINS", 10, pai);
    // Each CST shares its row with its percentage. The loop tells the two pairs apart by comparing
    // the CST pointer, so both label choices depend on KvDBEditCSTPIS.
    const std::pair<QLineEdit *, QLineEdit *> pisCofins[] = {{KvDBEditCSTPIS, KvDBEditPIS},
                                                             {KvDBEditCSTCOFINS, KvDBEditCOFINS}};
    for (const auto &[cst, percentual] : pisCofins) {
        auto *h = new QHBoxLayout;
        h->addWidget(cst);
        h->addWidget(
            new QLabel(cst == KvDBEditCSTPIS ? QStringLiteral("% PIS:") : QStringLiteral("% COFINS:"), pai));
        h->addWidget(percentual);
        h->addStretch();
        f->addRow(cst == KvDBEditCSTPIS ? QStringLiteral("CST PIS:") : QStringLiteral("CST COFINS:"), h);
    }
    f->addRow(QStringLiteral("Natureza da Receita:"), KvDBEditNatReceita);
    for (auto *e : {KvDBEditCSTPIS, KvDBEditCSTCOFINS})
        connect(e, &QLineEdit::textChanged, this, [this] { DSESTOQUEDataChange(); });

    // Returns the layout along with the button because the ANP row gets a second button, BitBtn1,
    // after this one.
    auto linha = [&](QLineEdit *edit, const char *nomeBotao, const QString &dica) {
        auto *h = new QHBoxLayout;
        h->addWidget(edit);
        auto *b = new QPushButton(QStringLiteral("..."), pai);
        // The benefit code buttons are not members; dbCodBeneficCFOPClick finds them by this
        // object name, so renaming one means changing the list there as well.
        b->setObjectName(QLatin1String(nomeBotao));
        b->setToolTip(dica);
        h->addWidget(b);
        return std::make_pair(h, b);
    };
    KvDBEditANP = Campo("KvDBEditANP", 9, pai);
    auto [anp, sbAddCodANP] = linha(KvDBEditANP, "sbAddCodANP", QStringLiteral("Códigos ANP"));
    f->addRow(QStringLiteral("Código ANP:"), anp);
    connect(sbAddCodANP, &QPushButton::clicked, this, [this] { sbAddCodANPClick(); });
    connect(KvDBEditANP, &QLineEdit::editingFinished, this, [this] { KvDBEditANPExit(); });
    auto *BitBtn1 = new QPushButton(QStringLiteral("..."), pai);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Informações adicionais para GLP"));
    anp->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    KvDBEditCBenefNFe = Campo("KvDBEditCBenefNFe", 10, pai);
    KvDBEditCBenefCFe = Campo("KvDBEditCBenefCFe", 10, pai);
    auto [nfe, sbNFe] = linha(KvDBEditCBenefNFe, "sbAddCodBeneficio", QStringLiteral("Códigos de benefício"));
    auto [cfe, sbCFe] =
        linha(KvDBEditCBenefCFe, "sbAddCodBeneficioNFCe", QStringLiteral("Códigos de benefício"));
    f->addRow(QStringLiteral("Cód. benefic. (NFe):"), nfe);
    f->addRow(QStringLiteral("Cód. benefic. (CFe):"), cfe);
    connect(sbNFe, &QPushButton::clicked, this, [this] { sbAddCodBeneficioClick(false); });
    connect(sbCFe, &QPushButton::clicked, this, [this] { sbAddCodBeneficioClick(true); });
    // Cleans the text while it is edited. setText does not emit textEdited, so there is no
    // recursion; typing < after AB1 puts AB1 back.
    for (auto *e : {KvDBEditCBenefNFe, KvDBEditCBenefCFe})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
            if (TemCaractereRecusado(t)) {
                QString limpo;
                for (QChar c : t)
                    if (!TemCaractereRecusado(QString(c)))
                        limpo += c;
                e->setText(limpo);
            }
        });
    dbCodBeneficCFOP = new QCheckBox(QStringLiteral("Cód. Benefic. por Tabela (CFOP)"), pai);
    dbCodBeneficCFOP->setObjectName(QStringLiteral("dbCodBeneficCFOP"));
    f->addRow(QString(), dbCodBeneficCFOP);
    // clicked answers the user and not setChecked, which is why mostra() calls the handler itself.
    connect(dbCodBeneficCFOP, &QCheckBox::clicked, this, [this] { dbCodBeneficCFOPClick(); });
    // The account row is added before the form is handed to OrdemTabulacaoVisual, so that the form
    // is complete by then.
    montaPlanoContas(f);
    shared::OrdemTabulacaoVisual(f);
}

// Rebuilds the four rate combos for goods or services. le() reads these combos back into the
// record, so they must be filled first, or the stored rates would be replaced by empty ones.
void TAbaTributosProduto::carregaTaxas(bool servico, bool limpaForaDaLista)
{
    const auto taxas = TaxasDoTipo(m_conexao, servico);
    auto &e = m_cadastro.estoque;
    // Leaving the item type: a rate not offered for the new type leaves the product.
    if (limpaForaDaLista)
        for (QString *campo : {&e.idCti, &e.idCtiPart, &e.idCtiFcp})
            if (!campo->isEmpty() && !TaxaNaLista(taxas, *campo))
                campo->clear();
    // Pointers to the record's fields, not copies: a rate cleared just above is already seen as
    // empty here.
    const std::pair<QComboBox *, const QString *> combos[] = {{dblTaxa, &e.idCti},
                                                              {dblTaxaCFe, &e.idCtiCfe},
                                                              {dblTaxaPartilha, &e.idCtiPart},
                                                              {dblTaxaFCP, &e.idCtiFcp}};
    for (const auto &[combo, idCti] : combos) {
        combo->clear();
        // Index 0 is the blank entry with empty data, picked when the product has no rate.
        combo->addItem(QString(), QString());
        for (const auto &t : taxas)
            combo->addItem(t.idCti + QStringLiteral(" - ") + t.descricao, t.idCti);
        // A stored rate outside the list is kept as it is.
        if (!idCti->isEmpty() && combo->findData(*idCti) < 0)
            combo->addItem(*idCti, *idCti);
        // A missing rate gives -1 and so the blank entry. With 01 and 02 offered and 09 stored and
        // kept, 09 has been added as the fourth entry and index 3 is selected.
        combo->setCurrentIndex(std::max(0, combo->findData(*idCti)));
    }
}

void TAbaTributosProduto::dblTaxa_UFExit(bool cfe)
{
    // idCti comes from the record, so the combos have to be read into it first.
    le();
    const QString idCti = cfe ? m_cadastro.estoque.idCtiCfe : m_cadastro.estoque.idCti;
    if (const QString aviso = AvisoTaxaImpressoraFiscal(idCti); !idCti.isEmpty() && !aviso.isEmpty())
        shared::MostraMensagem(aviso, MessageKind::Information);
    // The links to the rest of the form are optional, so each is tested before the call. This one
    // runs before cstCfe is taken from the record below.
    if (m_ligacoes.leCamposFiscais)
        m_ligacoes.leCamposFiscais();
    // For the CFe rate the CST comes from the current identifier, for the other rate from the
    // cstNFe link. Without an identifier or without the link the check gets an empty CST.
    const QString cst = cfe ? (m_cadastro.itens.empty() ? QString() : m_cadastro.atual().cstCfe)
                            : (m_ligacoes.cstNFe ? m_ligacoes.cstNFe() : QString());
    if (auto aviso = ConfereBaseICMS(cst, idCti, TaxasDoTipo(m_conexao, false), m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

void TAbaTributosProduto::carregaIndicadores()
{
    // 0 stands for no indicator and matches the data of the blank entry added below.
    const int guardado = m_cadastro.itens.empty() ? 0 : m_cadastro.atual().idTributacao;
    // Signals stay blocked until the end of the function, so clearing and refilling the combo do
    // not look like changes of selection.
    const QSignalBlocker b(dblIndicadorTrib);
    dblIndicadorTrib->clear();
    dblIndicadorTrib->addItem(QString(), 0);
    for (const TOpcaoCatalogo &i : TCatalogosProduto(m_conexao).IndicadoresTributacao(guardado))
        dblIndicadorTrib->addItem(i.descricao, i.id);
    dblIndicadorTrib->setCurrentIndex(std::max(0, dblIndicadorTrib->findData(guardado)));
}

void TAbaTributosProduto::dblIndicadorTribCloseUp()
{
    if (m_cadastro.itens.empty())
        return;
    // The combo already shows the new choice while the record still holds the old one; the
    // difference between them decides whether there is anything to do.
    const int escolhido = dblIndicadorTrib->currentData().toInt();
    const int guardado = m_cadastro.atual().idTributacao;
    if (escolhido == guardado)
        return;
    // The test for the blank entry comes first, so choosing blank goes straight back to the stored
    // indicator without a question.
    if (escolhido <= 0 ||
        shared::CaixaMensagem(PerguntaIndicadorTributacao(), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        dblIndicadorTrib->setCurrentIndex(std::max(0, dblIndicadorTrib->findData(guardado)));
        return;
    }
    // Unsaved typing must reach the record before the indicator changes it, since the redraw below
    // shows the record and would overwrite that typing.
    leTela();
    AplicaIndicadorTributacao(m_conexao, m_cadastro, escolhido, m_parametros.simplesNacional);
    // A loaded row becomes Alterada; new rows stay as they are, so the save can still tell insert
    // from update.
    if (m_cadastro.atual().estado == EstadoLinha::Carregada)
        m_cadastro.atual().estado = EstadoLinha::Alterada;
    mostraCadastro();
}

void TAbaTributosProduto::EditCNPJFabricanteExit()
{
    QString erro;
    // FormataCnpjFabricante gives either the text to show or, through erro, the reason for
    // refusing it. After a refusal the typed text stays for correction.
    if (auto cnpj = FormataCnpjFabricante(EditCNPJFabricante->text(), &erro)) {
        EditCNPJFabricante->setText(*cnpj);
        return;
    }
    shared::MostraMensagem(erro, MessageKind::Information);
    EditCNPJFabricante->setFocus();
}

// Shows the record on this tab except for the four rate combos, which belong to carregaTaxas.
// Fields of the current identifier are filled just when there is one; otherwise those edits keep
// their text.
void TAbaTributosProduto::mostra()
{
    const auto &e = m_cadastro.estoque;
    if (!m_cadastro.itens.empty()) {
        const auto &i = m_cadastro.atual();
        // A stored value beginning with N selects index 2, other non-empty text index 1 and empty
        // text index 0. Both "N" and "N-Não Relevante" therefore give the same entry.
        ComboBoxEscala->setCurrentIndex(
            i.indEscala.isEmpty() ? 0 : (i.indEscala.startsWith(QLatin1Char('N')) ? 2 : 1));
        EditCNPJFabricante->setText(i.cnpjFabricante);
    }
    carregaIndicadores();
    {
        const QSignalBlocker b(dblMotivoDeso);
        dblMotivoDeso->clear();
        dblMotivoDeso->addItem(QString(), 0);
        // codigo is text in the list but idMotivoDeso is a number, so the data is converted to let
        // findData match it.
        for (const auto &m : ListaMotivosDesoneracao(m_conexao))
            dblMotivoDeso->addItem(m.codigo + QStringLiteral(" - ") + m.descricao, m.codigo.toInt());
        dblMotivoDeso->setCurrentIndex(std::max(0, dblMotivoDeso->findData(e.idMotivoDeso)));
    }
    KvDBEditAliqInterna->setText(platform::FormatFloat(QStringLiteral("0.00"), e.aliqInterna));
    KvDBEditCSTPIS->setText(e.cstPis);
    // These two percentages are optional: none shows as an empty edit, so le() reads it back as
    // none and not as 0.
    KvDBEditPIS->setText(e.pis ? platform::FormatFloat(QStringLiteral("0.00"), *e.pis) : QString());
    KvDBEditCOFINS->setText(e.cofins ? platform::FormatFloat(QStringLiteral("0.00"), *e.cofins) : QString());
    KvDBEditCSTCOFINS->setText(e.cstCofins);
    KvDBEditNatReceita->setText(e.natReceita);
    dbCodBeneficCFOP->setChecked(e.codBenefCfop == 1);
    if (!m_cadastro.itens.empty()) {
        const auto &i = m_cadastro.atual();
        KvDBEditANP->setText(i.anp);
        KvDBEditCBenefNFe->setText(i.codBenef);
        KvDBEditCBenefCFe->setText(i.codBenefCfe);
    }
    // Order matters: the codes are filled in first and this call then empties them if the box is
    // ticked. It also applies the read-only state to the edits and their buttons.
    dbCodBeneficCFOPClick();
    // The CST edits emit textChanged just when their text really changes, so the state is set once
    // more by hand, which also covers a changed read-only state.
    DSESTOQUEDataChange();
    // The record stores the account's id and the edit shows its description. Setting the text does
    // not start a search; the result grid is hidden so that an earlier search does not stay open.
    EditPlanoConta->setText(DescricaoPlanoConta(m_conexao, e.idCtaPla));
    DBGridPlanoContas->hide();
}

// Takes the tab back into the record without checking the values. The account is not read here,
// because EditPlanoContaEnter writes idCtaPla as soon as an account is found.
void TAbaTributosProduto::le()
{
    auto &e = m_cadastro.estoque;
    e.idCti = dblTaxa->currentData().toString();
    e.idCtiCfe = dblTaxaCFe->currentData().toString();
    e.idCtiPart = dblTaxaPartilha->currentData().toString();
    e.idCtiFcp = dblTaxaFCP->currentData().toString();
    e.idMotivoDeso = dblMotivoDeso->currentData().toInt();
    {
        // The point is dropped and the comma becomes the decimal point: 1.050,75 is read as
        // 1050.75. Unlike the PIS and COFINS percentages, an unreadable text gives 0 and not an
        // empty value.
        QString t = KvDBEditAliqInterna->text().trimmed();
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        Currency v;
        e.aliqInterna = Currency::tryParse(t, &v) ? v : Currency(0);
    }
    e.cstPis = KvDBEditCSTPIS->text().trimmed();
    e.pis = percentualDigitado(KvDBEditPIS->text());
    e.cofins = percentualDigitado(KvDBEditCOFINS->text());
    e.cstCofins = KvDBEditCSTCOFINS->text().trimmed();
    e.natReceita = KvDBEditNatReceita->text().trimmed();
    e.codBenefCfop = dbCodBeneficCFOP->isChecked() ? 1 : 0;
    if (!m_cadastro.itens.empty()) {
        auto &i = m_cadastro.atual();
        // Done before the assignments, which would hide the difference. A row that is new or
        // already changed needs no mark.
        if (i.estado == EstadoLinha::Carregada &&
            (KvDBEditANP->text().trimmed() != i.anp || KvDBEditCBenefNFe->text().trimmed() != i.codBenef ||
             KvDBEditCBenefCFe->text().trimmed() != i.codBenefCfe))
            i.estado = EstadoLinha::Alterada;
        i.indEscala = ComboBoxEscala->currentText();
        i.cnpjFabricante = EditCNPJFabricante->text();
        i.anp = KvDBEditANP->text().trimmed();
        i.codBenef = KvDBEditCBenefNFe->text().trimmed();
        i.codBenefCfe = KvDBEditCBenefCFe->text().trimmed();
    }
}

void TAbaTributosProduto::KvDBEditANPExit()
{
    // The exit check stops at a refused code, so the fuel data below are dropped for an emptied
    // field and not for a mistyped one.
    if (auto erro = ValidaCodigoANP(KvDBEditANP->text().trimmed())) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        KvDBEditANP->setFocus();
        return;
    }
    // Without an ANP code the fuel data go; the save deletes a stored row.
    if (KvDBEditANP->text().trimmed().isEmpty() && !m_cadastro.itens.empty())
        m_cadastro.atual().combustivel.reset();
}

void TAbaTributosProduto::sbAddCodANPClick(const std::optional<QString> &codigo)
{
    // A caller can pass the code and skip the dialog; the code then follows the same path as a
    // picked one.
    std::optional<QString> escolha = codigo;
    if (!escolha) {
        const auto lista = CodigosANP(m_conexao);
        // An empty list is reported instead of opening a picker without rows.
        if (lista.empty()) {
            shared::CaixaMensagem(QStringLiteral("Código ANP não encontrado."), QStringLiteral("Atenção"),
                                  platform::MbIconInformation);
            return;
        }
        // The current text serves both as the row to select and as the first filter, so the picker
        // opens on the matching codes.
        escolha = EscolheCodigo(this, QStringLiteral("Código ANP"), lista, KvDBEditANP->text().trimmed(),
                                KvDBEditANP->text().trimmed());
    }
    if (escolha) {
        KvDBEditANP->setText(*escolha);
        KvDBEditANP->setFocus();
    }
}

void TAbaTributosProduto::sbAddCodBeneficioClick(bool cfe, const std::optional<QString> &codigo)
{
    QLineEdit *edit = cfe ? KvDBEditCBenefCFe : KvDBEditCBenefNFe;
    // The enabled state set by dbCodBeneficCFOPClick also guards this path, so a code passed in by
    // the caller is refused as well while the edit is disabled.
    if (!edit->isEnabled())
        return;
    std::optional<QString> escolha = codigo;
    // Opens unfiltered, with the edit's code selected when the list has it.
    if (!escolha)
        escolha = EscolheCodigo(this, QStringLiteral("Códigos de benefício"), CodigosBeneficio(m_conexao),
                                edit->text().trimmed());
    if (escolha) {
        edit->setText(*escolha);
        edit->setFocus();
    }
}

void TAbaTributosProduto::dbCodBeneficCFOPClick()
{
    const bool porTabela = dbCodBeneficCFOP->isChecked();
    // Edits and buttons are looked up together by object name, and a name that is not found is
    // skipped.
    for (auto *nome :
         {"KvDBEditCBenefNFe", "KvDBEditCBenefCFe", "sbAddCodBeneficio", "sbAddCodBeneficioNFCe"})
        if (auto *w = findChild<QWidget *>(QLatin1String(nome)))
            w->setEnabled(!porTabela && !somenteConsulta());
    // The code then comes from the CFOP table: both are cleared (unticking does not bring them back).
    if (porTabela) {
        KvDBEditCBenefNFe->clear();
        KvDBEditCBenefCFe->clear();
    }
}

void TAbaTributosProduto::DSESTOQUEDataChange()
{
    // Disabling keeps the text, and le() reads the field whether it is enabled or not.
    KvDBEditNatReceita->setEnabled(
        !somenteConsulta() && NaturezaReceitaHabilitada(KvDBEditCSTPIS->text(), KvDBEditCSTCOFINS->text()));
}

// Builds the account search: an edit with a result grid below it that is hidden until a search
// runs. Enter searches, choosing a grid row searches again with its description, and leaving the
// edit ends in PanelPlanoContaExit.
void TAbaTributosProduto::montaPlanoContas(QFormLayout *f)
{
    QWidget *pai = this;
    auto *painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("PanelPlanoConta"));
    auto *v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    EditPlanoConta = Campo("EditPlanoConta", 60, painel);
    v->addWidget(EditPlanoConta);
    DBGridPlanoContas = new QTableWidget(0, 2, painel);
    DBGridPlanoContas->setObjectName(QStringLiteral("DBGridPlanoContas"));
    DBGridPlanoContas->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Conta")});
    DBGridPlanoContas->setColumnWidth(0, 400);
    DBGridPlanoContas->setColumnWidth(1, 200);
    DBGridPlanoContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridPlanoContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridPlanoContas->verticalHeader()->hide();
    DBGridPlanoContas->setFixedHeight(80);
    DBGridPlanoContas->hide();
    v->addWidget(DBGridPlanoContas);
    f->addRow(QStringLiteral("Conta:"), painel);
    connect(EditPlanoConta, &QLineEdit::returnPressed, this, [this] { EditPlanoContaEnter(); });
    connect(EditPlanoConta, &QLineEdit::editingFinished, this, [this] {
        // The edit also finishes editing when the search itself moves the focus into the grid.
        // Treating that as leaving would hide the grid the user is about to choose from.
        if (m_pesquisandoConta || DBGridPlanoContas->hasFocus())
            return;
        PanelPlanoContaExit();
    });
    // Choosing a row stores the account through escolheConta, whereas moving through the rows,
    // handled next, just copies the description into the edit.
    connect(DBGridPlanoContas, &QTableWidget::cellActivated, this,
            [this](int linha) { escolheConta(linha); });
    connect(DBGridPlanoContas, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // The grid's current row can be -1 when there is no current cell, so the index is checked
        // against m_contas before use.
        if (linha >= 0 && linha < int(m_contas.size()))
            EditPlanoConta->setText(m_contas[size_t(linha)].descricao);
    });
}

// Edits the fuel data of the current identifier. Without dados the dialog supplies them; with
// dados no dialog opens and the values are validated here instead.
void TAbaTributosProduto::BitBtn1Click(const std::optional<TDadosCombustivel> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    // Reads the screen first, so that item.anp below is the code now in the field and not the one
    // last loaded.
    leTela();
    auto &item = m_cadastro.atual();
    if (item.anp.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Código ANP")),
            MessageKind::Warning);
        KvDBEditANP->setFocus();
        return;
    }
    TDadosCombustivel atual;
    // Works on a copy: a cancelled dialog or refused data leaves the item's fuel data as they
    // were.
    if (item.combustivel) {
        atual = *item.combustivel;
    } else {
        // A new row takes the fuel's description from the ANP list.
        for (const auto &c : CodigosANP(m_conexao))
            if (c.codigo == item.anp && !c.descricao.trimmed().isEmpty())
                atual.descricaoAnp = c.descricao.trimmed();
    }
    std::optional<TDadosCombustivel> novo = dados;
    if (!novo) {
        // The dialog starts from atual, and its dados is copied out while the dialog still exists.
        TFCadEstoqueAdicionais dialogo(atual, item.anp, this);
        dialogo.setWindowTitle(QStringLiteral("Informações adicionais para GLP"));
        if (dialogo.exec() != QDialog::Accepted)
            return;
        novo = dialogo.dados;
    } else if (auto recusa = ValidaDadosCombustivel(*novo, item.anp == QLatin1String(kAnpGlp))) {
        shared::MostraMensagem(recusa->first, MessageKind::Warning);
        return;
    }
    // The optional is filled even when it was empty before. KvDBEditANPExit empties it again when
    // the ANP code is removed.
    item.combustivel = *novo;
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
}

// Searches for the typed text. An exact match is stored at once and closes the grid; otherwise the
// user goes on in the grid when there are hits. escolheConta and PanelPlanoContaExit come through
// here too, so this is where the account reaches the record.
void TAbaTributosProduto::EditPlanoContaEnter()
{
    // While this is set, the edit's editingFinished is ignored. It must be lowered again on the
    // way out, so an early return added below would stop the leave check from running.
    m_pesquisandoConta = true;
    const QString texto = EditPlanoConta->text().trimmed();
    m_contas = PesquisaPlanoContas(m_conexao, texto);
    {
        // Filling the grid can change its current cell, and that handler would write a row's
        // description over the text being searched.
        const QSignalBlocker b(DBGridPlanoContas);
        DBGridPlanoContas->setRowCount(int(m_contas.size()));
        // Grid row r always shows m_contas[r]. Both grid handlers rely on this, so the grid must
        // not be sorted or filled separately.
        for (int r = 0; r < int(m_contas.size()); ++r) {
            DBGridPlanoContas->setItem(r, 0, new QTableWidgetItem(m_contas[size_t(r)].descricao));
            DBGridPlanoContas->setItem(r, 1, new QTableWidgetItem(m_contas[size_t(r)].codConta));
        }
    }
    DBGridPlanoContas->show();
    if (auto conta = ContaExata(m_contas, texto)) {
        EditPlanoConta->setText(conta->descricao);
        // Just an exact match changes the stored account; a list of near hits leaves idCtaPla
        // untouched until one is chosen.
        m_cadastro.estoque.idCtaPla = conta->idCtaPla;
        DBGridPlanoContas->hide();
        if (m_ligacoes.contaEscolhida)
            m_ligacoes.contaEscolhida();
    } else if (!m_contas.empty()) {
        // With the focus in the grid, the editingFinished that Enter emits after returnPressed is
        // ignored by the hasFocus test.
        DBGridPlanoContas->setFocus();
    }
    m_pesquisandoConta = false;
}

void TAbaTributosProduto::escolheConta(int linha)
{
    if (linha < 0 || linha >= int(m_contas.size()))
        return;
    // The description goes into the edit and the search runs again, so a chosen row is stored by
    // the same exact match path as a typed one. m_contas is replaced by that search, so the row
    // number must not be used afterwards.
    EditPlanoConta->setText(m_contas[size_t(linha)].descricao.trimmed());
    EditPlanoContaEnter();
}

void TAbaTributosProduto::PanelPlanoContaExit()
{
    DBGridPlanoContas->hide();
    // Compares what was left in the edit with the description of the stored account. A notice
    // takes priority; without one, the result may ask for a new search, which can open the grid
    // again.
    const auto saida =
        SaidaPlanoConta(EditPlanoConta->text(), DescricaoPlanoConta(m_conexao, m_cadastro.estoque.idCtaPla));
    if (!saida.aviso.isEmpty())
        shared::MostraMensagem(saida.aviso, MessageKind::Information);
    else if (saida.pesquisar)
        EditPlanoContaEnter();
}

// Reads the combo and not the record, so the caller sees the rate on the screen even before le()
// has run. The blank entry gives an empty string.
QString TAbaTributosProduto::taxaEscolhida() const
{
    return dblTaxa->currentData().toString();
}

// Adapts the tab to the item type. Hiding a row does not clear its field, so le() still reads the
// values of hidden rows.
void TAbaTributosProduto::ajusta(bool servico, bool camposProduto)
{
    // The element type is spelled out because the list mixes combos with a line edit, from which
    // the compiler could not deduce a common type.
    for (QWidget *w :
         std::initializer_list<QWidget *>{dblTaxaPartilha, dblTaxaFCP, KvDBEditAliqInterna, dblMotivoDeso})
        m_formTributos->setRowVisible(w, !servico);
    // The read-only state wins over camposProduto, so calling this on a form in consultation does
    // not open the two fields.
    ComboBoxEscala->setEnabled(camposProduto && !somenteConsulta());
    EditCNPJFabricante->setEnabled(camposProduto && !somenteConsulta());
}

} // namespace tavil::backoffice
