// The product form's tax fields on "Tributos Adicionais": rate, CST PIS/COFINS with the nature of revenue,
// ANP code and benefit codes with their pickers, and the CST check of the first tab.
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_tax_fields.h"
#include "backoffice/registrations/products/product_tax_helpers.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

using campos_produto::Campo;
using campos_produto::LimpaComDelete;

namespace {


// Enter and Down in a picker's search edit go into its list (Enter does not choose from there).
class TeclasPesquisa : public QObject
{
public:
    // The filter becomes a child of pai and is deleted with it. The list is only pointed to, so it
    // has to outlive the key presses in the search edit.
    TeclasPesquisa(QListWidget *lista, QObject *pai) : QObject(pai), m_lista(lista) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // tested.
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Down)
            return false;
        m_lista->setFocus();
        // Returning true swallows the key. Otherwise Enter would go on to the dialog, press its
        // default button and accept the current row before the user has been in the list.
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
    // The dialog lives on the stack and exec() blocks until it closes, so the widgets below are
    // gone when the function returns; what leaves is a copy of the code.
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
        // Each row remembers its index in lista. The filter and the final result both go through
        // this index, so neither has to take the code back out of the "code - description" text.
        item->setData(Qt::UserRole, int(i));
    }
    v->addWidget(l);
    // lista is captured by reference, which holds because the dialog closes before the caller's
    // vector goes away. atual is copied.
    const auto filtra = [l, &lista, atual](const QString &texto) {
        const QString t = texto.trimmed();
        // The current row prefers the code already in the field, then the first visible row. With
        // codes A1, B2, B3, atual B3 and the text "b", rows 1 and 2 stay visible, primeira is 1,
        // escolhida is 2 and row 2 becomes current. With an empty atual it would be row 1.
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
        // When no row matches, both values are -1 and setCurrentRow(-1) leaves the list without a
        // current row, so OK then returns nothing.
        l->setCurrentRow(escolhida >= 0 ? escolhida : primeira);
    };
    busca->setText(pesquisa);
    // The first filtering is called by hand: the signal is not connected yet, and setting an empty
    // text on an empty edit would not emit it anyway. This call also selects the current code when
    // the list opens.
    filtra(pesquisa);
    QObject::connect(busca, &QLineEdit::textChanged, &d, filtra);
    busca->installEventFilter(new TeclasPesquisa(l, busca));
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // itemActivated covers Enter and the double click, so either one closes the dialog the same
    // way as OK.
    QObject::connect(l, &QListWidget::itemActivated, &d, &QDialog::accept);
    v->addWidget(b);
    busca->setFocus();
    // A hidden row can't be returned: accepting while the filter hides the current row, or with no
    // current row, counts as cancelling.
    if (d.exec() != QDialog::Accepted || !l->currentItem() || l->currentItem()->isHidden())
        return std::nullopt;
    return lista[size_t(l->currentItem()->data(Qt::UserRole).toInt())].codigo;
}

// Characters refused in the benefit codes as in the notes.
bool TemCaractereRecusado(const QString &t)
{
    // Static, so the string is set up once and not on each key typed in the benefit code edits.
    static const QString recusados = QStringLiteral("\"&<>|¢£§¨ª¬°²³¹º×");
    for (QChar c : t)
        if (recusados.contains(c))
            return true;
    return false;
}

} // namespace

// Creates the fields, adds them to the form f and connects their handlers. EditCNPJFabricante is
// not created here but is connected below, so it must exist before this call. The combos are
// filled later, by carregaTaxas, carregaIndicadores and mostraCamposTributarios.
void TFormCadEstoque::montaCamposTributarios(QFormLayout *f, QWidget *pai)
{
    dblTaxa = new QComboBox(pai);
    dblTaxa->setObjectName(QStringLiteral("dblTaxa"));
    f->addRow(QStringLiteral("Taxa ICMS/ISS:"), dblTaxa);
    dblTaxaCFe = new QComboBox(pai);
    dblTaxaCFe->setObjectName(QStringLiteral("dblTaxaCFe"));
    f->addRow(QStringLiteral("Taxa ICMS/ISS CFe / NFe Não Contrib:"), dblTaxaCFe);
    // activated fires when the user picks an entry, not when code calls setCurrentIndex, so
    // filling the combos in carregaTaxas raises no messages.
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
    m_formTributos = f;
    dblIndicadorTrib = new QComboBox(pai);
    dblIndicadorTrib->setObjectName(QStringLiteral("dblIndicadorTrib"));
    f->addRow(QStringLiteral("Indicador de Trib:"), dblIndicadorTrib);
    connect(dblIndicadorTrib, &QComboBox::activated, this, [this] { dblIndicadorTribCloseUp(); });
    connect(EditCNPJFabricante, &QLineEdit::editingFinished, this, [this] { EditCNPJFabricanteExit(); });
    KvDBEditCSTPIS = Campo("KvDBEditCSTPIS", 2, pai);
    KvDBEditCSTCOFINS = Campo("KvDBEditCSTCOFINS", 2, pai);
    KvDBEditNatReceita = Campo("KvDBEditNatReceita", 3, pai);
    f->addRow(QStringLiteral("CST PIS:"), KvDBEditCSTPIS);
    f->addRow(QStringLiteral("CST COFINS:"), KvDBEditCSTCOFINS);
    f->addRow(QStringLiteral("Natureza da Receita:"), KvDBEditNatReceita);
    // textChanged also fires for setText, so the revenue nature field follows the two CST codes
    // both while typing and when a product is shown.
    for (auto *e : {KvDBEditCSTPIS, KvDBEditCSTCOFINS})
        connect(e, &QLineEdit::textChanged, this, [this] { DSESTOQUEDataChange(); });

    // Puts an edit and its "..." button in one layout and hands both back: the caller connects the
    // button and can add more widgets to the layout, as the ANP row does with BitBtn1.
    auto linha = [&](QLineEdit *edit, const char *nomeBotao, const QString &dica) {
        auto *h = new QHBoxLayout;
        h->addWidget(edit);
        auto *b = new QPushButton(QStringLiteral("..."), pai);
        // The object name is more than a label: dbCodBeneficCFOPClick finds the benefit code
        // buttons by it, so the names there and here must stay the same.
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
    // textEdited reports the user's typing and pasting but not setText, so writing the filtered
    // text back does not call this handler again. Pasting AB&12 leaves AB12.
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
    connect(dbCodBeneficCFOP, &QCheckBox::clicked, this, [this] { dbCodBeneficCFOPClick(); });
}

// Fills the four rate combos with the rates of the item type and selects the stored ones. It has
// to run before leCamposTributarios, which reads the combos back: an empty combo would be read as
// an empty rate.
void TFormCadEstoque::carregaTaxas(bool servico, bool limpaForaDaLista)
{
    const auto taxas = TaxasDoTipo(m_conexao, servico);
    auto &e = m_cadastro.estoque;
    // Leaving the item type: a rate not offered for the new type leaves the product.
    if (limpaForaDaLista)
        for (QString *campo : {&e.idCti, &e.idCtiPart, &e.idCtiFcp})
            if (!campo->isEmpty() && !TaxaNaLista(taxas, *campo))
                campo->clear();
    // The fields are held by pointer, so the loop sees the values as they are after the clearing
    // above.
    const std::pair<QComboBox *, const QString *> combos[] = {{dblTaxa, &e.idCti},
                                                              {dblTaxaCFe, &e.idCtiCfe},
                                                              {dblTaxaPartilha, &e.idCtiPart},
                                                              {dblTaxaFCP, &e.idCtiFcp}};
    for (const auto &[combo, idCti] : combos) {
        combo->clear();
        // The blank entry stays at index 0. The selection below falls back to it when no rate is
        // stored.
        combo->addItem(QString(), QString());
        for (const auto &t : taxas)
            combo->addItem(t.idCti + QStringLiteral(" - ") + t.descricao, t.idCti);
        // A stored rate outside the list is kept as it is.
        if (!idCti->isEmpty() && combo->findData(*idCti) < 0)
            combo->addItem(*idCti, *idCti);
        // findData gives -1 when nothing matches and max turns that into the blank entry. With
        // offered rates 01 and 02 and a stored 07 that was not cleared, 07 is appended after them
        // and selected at index 3.
        combo->setCurrentIndex(std::max(0, combo->findData(*idCti)));
    }
}

// Runs after a rate is picked and gives up to two notices, one for the rate by itself and one for
// the rate together with the CST. Both just inform: the chosen rate stays.
void TFormCadEstoque::dblTaxa_UFExit(bool cfe)
{
    // The combos go into the record first, because idCti is taken from the record on the next
    // line.
    leCamposTributarios();
    const QString idCti = cfe ? m_cadastro.estoque.idCtiCfe : m_cadastro.estoque.idCti;
    if (const QString aviso = AvisoTaxaImpressoraFiscal(idCti); !idCti.isEmpty() && !aviso.isEmpty())
        shared::MostraMensagem(aviso, MessageKind::Information);
    // leCamposExtras comes before the CST is chosen, since the CFe CST is taken from the current
    // identifier in the record. The NFe CST is read straight from its edit.
    leCamposExtras();
    const QString cst = cfe ? (m_cadastro.itens.empty() ? QString() : m_cadastro.atual().cstCfe) : dblCST->text();
    if (auto aviso = ConfereBaseICMS(cst, idCti, TaxasDoTipo(m_conexao, false), m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

void TFormCadEstoque::carregaIndicadores()
{
    // Without an identifier the stored value counts as 0, which is the data of the blank entry.
    const int guardado = m_cadastro.itens.empty() ? 0 : m_cadastro.atual().idTributacao;
    const QSignalBlocker b(dblIndicadorTrib);
    dblIndicadorTrib->clear();
    dblIndicadorTrib->addItem(QString(), 0);
    // A null STATUS counts as active. The stored indicator is fetched even when inactive;
    // otherwise an older product would show a blank indicator.
    platform::db::Query q(m_conexao,
                          QStringLiteral("select ID_TRIBUTACAO, DESCRICAO from TB_INDICADOR_TRIBUTACAO where "
                                         "coalesce(STATUS, 'A') = 'A' or ID_TRIBUTACAO = :ID order by DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(guardado);
    for (q.open(); !q.eof(); q.next())
        dblIndicadorTrib->addItem(q.field(1).asString(), q.field(0).asInteger());
    dblIndicadorTrib->setCurrentIndex(std::max(0, dblIndicadorTrib->findData(guardado)));
}

// Applies an indicator to the product after asking the user. The stored idTributacao, not the
// previous combo entry, is what the choice is compared with and what a refusal goes back to.
void TFormCadEstoque::dblIndicadorTribCloseUp()
{
    if (m_cadastro.itens.empty())
        return;
    const int escolhido = dblIndicadorTrib->currentData().toInt();
    const int guardado = m_cadastro.atual().idTributacao;
    if (escolhido == guardado)
        return;
    // The blank entry is refused without a question, so an indicator can be replaced here but not
    // removed.
    if (escolhido <= 0 ||
        shared::CaixaMensagem(PerguntaIndicadorTributacao(), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        dblIndicadorTrib->setCurrentIndex(std::max(0, dblIndicadorTrib->findData(guardado)));
        return;
    }
    // The screen is read into the record before the indicator is applied. mostraCadastro redraws
    // from the record afterwards, so edits still on the screen would otherwise be lost.
    leTela();
    AplicaIndicadorTributacao(m_conexao, m_cadastro, escolhido, m_parametros.simplesNacional);
    // Just a loaded row turns into a changed one. A row that is still new keeps its state, so the
    // save does not take it for a stored row.
    if (m_cadastro.atual().estado == EstadoLinha::Carregada)
        m_cadastro.atual().estado = EstadoLinha::Alterada;
    mostraCadastro();
}

void TFormCadEstoque::EditCNPJFabricanteExit()
{
    QString erro;
    // The formatted number replaces the typed text. When there is no result, erro holds the
    // message and the focus returns to the field.
    if (auto cnpj = FormataCnpjFabricante(EditCNPJFabricante->text(), &erro)) {
        EditCNPJFabricante->setText(*cnpj);
        return;
    }
    shared::MostraMensagem(erro, MessageKind::Information);
    EditCNPJFabricante->setFocus();
}

// Fills the tax fields from the record, apart from the four rate combos, which carregaTaxas
// handles. The two calls at the end need the edits and the check box to be set already.
void TFormCadEstoque::mostraCamposTributarios()
{
    const auto &e = m_cadastro.estoque;
    carregaIndicadores();
    {
        const QSignalBlocker b(dblMotivoDeso);
        dblMotivoDeso->clear();
        dblMotivoDeso->addItem(QString(), 0);
        // The code is stored as an int because idMotivoDeso is looked up as an int; the blank
        // entry carries 0 for no reason chosen.
        for (const auto &m : ListaMotivosDesoneracao(m_conexao))
            dblMotivoDeso->addItem(m.codigo + QStringLiteral(" - ") + m.descricao, m.codigo.toInt());
        dblMotivoDeso->setCurrentIndex(std::max(0, dblMotivoDeso->findData(e.idMotivoDeso)));
    }
    KvDBEditAliqInterna->setText(platform::FormatFloat(QStringLiteral("0.00"), e.aliqInterna));
    KvDBEditCSTPIS->setText(e.cstPis);
    KvDBEditCSTCOFINS->setText(e.cstCofins);
    KvDBEditNatReceita->setText(e.natReceita);
    dbCodBeneficCFOP->setChecked(e.codBenefCfop == 1);
    if (!m_cadastro.itens.empty()) {
        const auto &i = m_cadastro.atual();
        KvDBEditANP->setText(i.anp);
        KvDBEditCBenefNFe->setText(i.codBenef);
        KvDBEditCBenefCFe->setText(i.codBenefCfe);
    }
    // setChecked does not emit clicked, so the handler is called by hand. It must come after the
    // benefit codes are filled in, because it empties them again when the box is ticked.
    dbCodBeneficCFOPClick();
    // Called directly because textChanged stays silent when the CST texts are the same as before,
    // while the read-only state may still have to be applied.
    DSESTOQUEDataChange();
}

// The counterpart of mostraCamposTributarios: takes the screen back into the record, including the
// rate combos. Blank combo entries give an empty rate, or 0 for the exemption reason.
void TFormCadEstoque::leCamposTributarios()
{
    auto &e = m_cadastro.estoque;
    e.idCti = dblTaxa->currentData().toString();
    e.idCtiCfe = dblTaxaCFe->currentData().toString();
    e.idCtiPart = dblTaxaPartilha->currentData().toString();
    e.idCtiFcp = dblTaxaFCP->currentData().toString();
    e.idMotivoDeso = dblMotivoDeso->currentData().toInt();
    {
        // Points are taken as thousands separators and the comma as the decimal mark: 1.234,56
        // becomes 1234.56 and 18,5 becomes 18.5. Text that is empty or not a number gives 0.
        QString t = KvDBEditAliqInterna->text().trimmed();
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        Currency v;
        e.aliqInterna = Currency::tryParse(t, &v) ? v : Currency(0);
    }
    e.cstPis = KvDBEditCSTPIS->text().trimmed();
    e.cstCofins = KvDBEditCSTCOFINS->text().trimmed();
    e.natReceita = KvDBEditNatReceita->text().trimmed();
    e.codBenefCfop = dbCodBeneficCFOP->isChecked() ? 1 : 0;
    if (!m_cadastro.itens.empty()) {
        auto &i = m_cadastro.atual();
        // The comparison has to come before the assignments below, which would make both sides
        // equal. It marks just loaded rows, so new ones keep their state.
        if (i.estado == EstadoLinha::Carregada &&
            (KvDBEditANP->text().trimmed() != i.anp || KvDBEditCBenefNFe->text().trimmed() != i.codBenef ||
             KvDBEditCBenefCFe->text().trimmed() != i.codBenefCfe))
            i.estado = EstadoLinha::Alterada;
        i.anp = KvDBEditANP->text().trimmed();
        i.codBenef = KvDBEditCBenefNFe->text().trimmed();
        i.codBenefCfe = KvDBEditCBenefCFe->text().trimmed();
    }
}

void TFormCadEstoque::dblCSTExit()
{
    // A refused CST ends the check here, so the origin and the rate are not compared with a code
    // that is wrong.
    if (auto erro = ConfereCST(dblCST->text())) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        dblCST->setFocus();
        return;
    }
    // A CST typed gives the goods' origin its first digit.
    const QString origem = dblCST->text().trimmed().left(1);
    // For the CST 160 the origin looked up is "1". The > 0 test passes over both a code not found
    // (-1) and the entry at index 0, leaving the origin as it was.
    if (!origem.isEmpty() && dblOrigem && dblOrigem->findData(origem) > 0)
        dblOrigem->setCurrentIndex(dblOrigem->findData(origem));
    // The rate comes from the combo and not from the record, so the notice fits the screen even
    // before the fields are read back.
    if (auto aviso = ConfereBaseICMS(dblCST->text(), dblTaxa->currentData().toString(),
                                     TaxasDoTipo(m_conexao, false), m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

void TFormCadEstoque::KvDBEditANPExit()
{
    if (auto erro = ValidaCodigoANP(KvDBEditANP->text().trimmed())) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        KvDBEditANP->setFocus();
        return;
    }
    // Without an ANP code the fuel data go; the save deletes a stored row.
    if (KvDBEditANP->text().trimmed().isEmpty() && !m_cadastro.itens.empty())
        m_cadastro.atual().combustivel.reset();
}

// With a codigo given no dialog opens and that code is used as if it had been picked. A cancelled
// picker leaves the field alone.
void TFormCadEstoque::sbAddCodANPClick(const std::optional<QString> &codigo)
{
    std::optional<QString> escolha = codigo;
    if (!escolha) {
        const auto lista = CodigosANP(m_conexao);
        if (lista.empty()) {
            shared::CaixaMensagem(QStringLiteral("Código ANP não encontrado."), QStringLiteral("Atenção"),
                                  platform::MbIconInformation);
            return;
        }
        // The field's text is passed twice: as the code to select and as the starting search. The
        // list opens narrowed to it, and clearing the search brings the other codes back with this
        // one still current.
        escolha = EscolheCodigo(this, QStringLiteral("Código ANP"), lista, KvDBEditANP->text().trimmed(),
                                KvDBEditANP->text().trimmed());
    }
    if (escolha) {
        KvDBEditANP->setText(*escolha);
        KvDBEditANP->setFocus();
    }
}

void TFormCadEstoque::sbAddCodBeneficioClick(bool cfe, const std::optional<QString> &codigo)
{
    QLineEdit *edit = cfe ? KvDBEditCBenefCFe : KvDBEditCBenefNFe;
    // A disabled edit means a read-only form or codes taken from the CFOP table, and in both cases
    // no code may be put in, not even one passed by the caller.
    if (!edit->isEnabled())
        return;
    std::optional<QString> escolha = codigo;
    // No starting search is passed here, so the whole list shows with the current code selected.
    if (!escolha)
        escolha = EscolheCodigo(this, QStringLiteral("Códigos de benefício"), CodigosBeneficio(m_conexao),
                                edit->text().trimmed());
    if (escolha) {
        edit->setText(*escolha);
        edit->setFocus();
    }
}

void TFormCadEstoque::dbCodBeneficCFOPClick()
{
    const bool porTabela = dbCodBeneficCFOP->isChecked();
    // The two buttons are local variables where they are created, so they are reached by object
    // name. Enabling depends on both the check box and the read-only state.
    for (auto *nome :
         {"KvDBEditCBenefNFe", "KvDBEditCBenefCFe", "sbAddCodBeneficio", "sbAddCodBeneficioNFCe"})
        if (auto *w = findChild<QWidget *>(QLatin1String(nome)))
            w->setEnabled(!porTabela && !m_somenteConsulta);
    // The code then comes from the CFOP table: both are cleared (unticking does not bring them back).
    if (porTabela) {
        KvDBEditCBenefNFe->clear();
        KvDBEditCBenefCFe->clear();
    }
}

// The revenue nature field is just enabled or disabled; its text stays, so leCamposTributarios
// still reads it while it is disabled.
void TFormCadEstoque::DSESTOQUEDataChange()
{
    KvDBEditNatReceita->setEnabled(
        !m_somenteConsulta && NaturezaReceitaHabilitada(KvDBEditCSTPIS->text(), KvDBEditCSTCOFINS->text()));
}

} // namespace tavil::backoffice
