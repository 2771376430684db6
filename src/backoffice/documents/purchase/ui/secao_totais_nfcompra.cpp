/*
 * Builds the header amounts of the purchase window, with the pop-up panels that choose what enters
 * the ICMS and IPI bases, and carries typed amounts into the items. Control arrives through
 * Filtra: gaining focus remembers an amount as it stood, losing focus compares it with that memory
 * and then spreads, recomputes or does nothing. bCalcExit_pnlCalculoImp marks a recomputation
 * still owed, which PanelCalculoImpExit carries out once the focus leaves the section. Monta has
 * to run before the other methods, which use its widgets without a null check.
 */
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"

#include <QCheckBox>
#include <QFrame>

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "backoffice/documents/purchase/rules/totais_nfcompra.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field.h"
#include "shared/routines/data/field_totals.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::Currency;
using platform::ui::DBEdit;

namespace {

// Reads an amount as zero when the dataset is closed, has no record or holds a null, so the exit
// steps can compare values without testing each case. The field is looked up only once a record is
// known to exist.
Currency Moeda(platform::dataset::ClientDataSet &ds, const QString &campo)
{
    if (!ds.active() || ds.isEmpty())
        return Currency();
    const auto &f = ds.fieldByName(campo);
    return f.isNull() ? Currency() : f.asCurrency();
}

} // namespace

// The base class takes the context first because Monta already uses m_janela and m_dsNFCompra. The
// window's PanelCalculoImp must exist by then too: PanelTotal is created as its child.
TSecaoTotaisNFCompra::TSecaoTotaisNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo)
    : TParteNFCompra(contexto)
{
    Monta(corpo);
}

void TSecaoTotaisNFCompra::Monta(QWidget *c)
{
    c->resize(kLargura - 4, kAberta - 20);
    struct Valor
    {
        // Address of the pointer that receives the created edit, so one table row can fill either
        // a member or a local.
        DBEdit **destino;
        const char *nome, *campo, *rotulo;
    };
    DBEdit *baseIcms = nullptr, *icms = nullptr, *baseSt = nullptr, *st = nullptr, *ipi = nullptr,
           *total = nullptr;
    const Valor linha1[] = {{&baseIcms, "DBEditBASEICMS", "BASEICMS", "Base ICMS"},
                            {&icms, "DBEditVLR_ICMS", "VLR_ICMS", "Valor ICMS"},
                            {&baseSt, "DBEditBASEICMSST", "BASEICMSST", "Base ICMS ST"},
                            {&st, "DBEditVLR_ICMS_ST", "VLR_ICMS_ST", "Valor ICMS ST"},
                            {&KvDBEditTotalProd, "KvDBEditTotalProd", "VLR_TOTPROD", "Total produtos"},
                            {&KvDBEdit7, "KvDBEdit7", "VLR_TOTSERV", "Total serviços"},
                            {&KvDBEdit10, "KvDBEdit10", "BASEISS", "Base do ISS"},
                            {&KvDBEdit9, "KvDBEdit9", "VLR_ISS", "Valor do ISS"}};
    const Valor linha2[] = {{&KvDBEditFrete, "KvDBEditFrete", "VLR_FRETE", "Frete"},
                            {&KvDBEditSeguro, "KvDBEditSeguro", "VLR_SEGURO", "Seguro"},
                            {&KvDBEditOutrasDesp, "KvDBEditOutrasDesp", "VLR_DESP", "Outras desp."},
                            {&KvDBEditDesconto, "KvDBEditDesconto", "VLR_DESC", "Desconto"},
                            {&ipi, "DBEditVLR_IPI", "VLR_IPI", "Valor do IPI"},
                            {&total, "DBEditVLR_TOTAL", "VLR_TOTAL", "Total da nota"}};
    // Places column i at a pitch of 96 pixels with edits 92 wide, which leaves a gap of 4. For i =
    // 3 the label and the edit start at x = 4 + 3 * 96 = 292, the edit 15 pixels below the label.
    auto monta = [&](const Valor &v, int i, int y) {
        Rotulo(QString::fromUtf8(v.rotulo), c, 4 + i * 96, y);
        *v.destino = Edit(QString::fromLatin1(v.nome), QString::fromLatin1(v.campo), m_dsNFCompra, c,
                          4 + i * 96, y + 15, 92);
        (*v.destino)->setAlignment(Qt::AlignRight);
    };
    // The bounds 8 and 6 repeat the lengths of linha1 and linha2 by hand; a row added to or taken
    // from a table needs its bound changed as well.
    for (int i = 0; i < 8; ++i)
        monta(linha1[i], i, 0);
    for (int i = 0; i < 6; ++i)
        monta(linha2[i], i, 38);
    total->setReadOnly(true);
    total->setReadOnlyControl(true);
    // Filtra recognises an edit by comparing pointers, so these members must be set before the
    // first focus event reaches it.
    DBEditBASEICMS = baseIcms;
    DBEditVLR_ICMS = icms;
    DBEditBASEICMSST = baseSt;
    DBEditVLR_ICMS_ST = st;
    DBEditVLR_IPI = ipi;

    // the collapsed copy of the main figures
    PanelTotal = new QWidget(m_janela.PanelCalculoImp);
    PanelTotal->setObjectName(QStringLiteral("PanelTotal"));
    PanelTotal->setGeometry(4, 19, kLargura - 12, 36);
    // The same header fields as in the rows above, through a second set of edits on the same data
    // source. Filtra pairs six of them with their main edits by position in two arrays; a new copy
    // needs an entry in both.
    const Valor copia[] = {{&KvDBEdit4, "KvDBEdit4", "VLR_TOTPROD", "Produtos"},
                           {&KvDBEdit8, "KvDBEdit8", "VLR_TOTSERV", "Serviços"},
                           {&KvDBEdit3, "KvDBEdit3", "VLR_FRETE", "Frete"},
                           {&KvDBEdit1, "KvDBEdit1", "VLR_SEGURO", "Seguro"},
                           {&KvDBEdit5, "KvDBEdit5", "VLR_DESP", "Despesas"},
                           {&KvDBEdit2, "KvDBEdit2", "VLR_DESC", "Desconto"},
                           {&KvDBEdit6, "KvDBEdit6", "VLR_TOTAL", "Total"}};
    for (int i = 0; i < 7; ++i) {
        const Valor &v = copia[i];
        Rotulo(QString::fromUtf8(v.rotulo), PanelTotal, 4 + i * 108, 0);
        *v.destino = Edit(QString::fromLatin1(v.nome), QString::fromLatin1(v.campo), m_dsNFCompra, PanelTotal,
                          4 + i * 108, 15, 100);
        (*v.destino)->setAlignment(Qt::AlignRight);
    }
    // The total has no entry in Filtra's list of copies, so it keeps the focus when it gets it,
    // instead of passing it to a main edit.
    KvDBEdit6->setReadOnlyControl(true);

    // what enters the ICMS base (CODIGO_BASE): the six boxes of its pop-up panel
    ButtonBasesCalculo = new QPushButton(QStringLiteral("Base do ICMS"), c);
    ButtonBasesCalculo->setObjectName(QStringLiteral("ButtonBasesCalculo"));
    // Seventh column of the second row, x = 580, which is free because linha2 has only six
    // amounts.
    ButtonBasesCalculo->setGeometry(4 + 6 * 96, 52, 90, 24);
    PanelConfBase = new QFrame(c);
    PanelConfBase->setObjectName(QStringLiteral("PanelConfBase"));
    static_cast<QFrame *>(PanelConfBase)->setFrameShape(QFrame::Box);
    PanelConfBase->setAutoFillBackground(true);
    PanelConfBase->setGeometry(4, 2, 380, 74);
    Rotulo(QStringLiteral("Incluir na base de cálculo do ICMS:"), PanelConfBase, 6, 4);
    // Lays the boxes out three to a row: i = 4 gives column 1 and row 1, so x = 6 + 120 = 126 and
    // y = 24 + 22 = 46.
    auto marca = [this](const char *nome, const QString &texto, int i) {
        auto *b = new QCheckBox(texto, PanelConfBase);
        b->setObjectName(QString::fromLatin1(nome));
        b->move(6 + (i % 3) * 120, 24 + (i / 3) * 22);
        return b;
    };
    CheckBoxFrete = marca("CheckBoxFrete", QStringLiteral("Frete"), 0);
    CheckBoxSeguro = marca("CheckBoxSeguro", QStringLiteral("Seguro"), 1);
    CheckBoxOutrasDespesas = marca("CheckBoxOutrasDespesas", QStringLiteral("Outras despesas"), 2);
    CheckBoxImpImport = marca("CheckBoxImpImport", QStringLiteral("Imposto Importação"), 3);
    CheckBoxIPI = marca("CheckBoxIPI", QStringLiteral("IPI"), 4);
    chbxDesconto = marca("chbxDesconto", QStringLiteral("Desconto"), 5);
    ButtonOKBase = new QPushButton(QStringLiteral("OK"), PanelConfBase);
    ButtonOKBase->setObjectName(QStringLiteral("ButtonOKBase"));
    ButtonOKBase->setGeometry(322, 46, 52, 24);
    connect(ButtonOKBase, &QPushButton::clicked, this, &TSecaoTotaisNFCompra::ButtonOKBaseClick);
    // The window filters the panel's events; the answer to a mouse press on the panel itself is in
    // FiltraPaineis.
    PanelConfBase->installEventFilter(&m_janela);
    PanelConfBase->hide();
    // The panel lies over the edits of the same parent, so it is raised after being shown. The
    // boxes are then filled from the header at each opening, which drops ticks left from an
    // earlier opening that was closed without OK.
    connect(ButtonBasesCalculo, &QPushButton::clicked, this, [this] {
        PanelConfBase->show();
        PanelConfBase->raise();
        PanelConfBaseEnter();
        CheckBoxFrete->setFocus();
    });
    MontaPainelIPI(c);
    // Has to follow MontaPainelIPI, which creates the button and gives it a first position. This
    // one puts it in the eighth column, x = 676, beside the ICMS button.
    BitBtnBaseIPI->setGeometry(4 + 7 * 96, 52, 90, 24);

    // a negative freight, insurance, expense, gross weight or volume count becomes 0
    connect(m_dsNFCompra, &platform::dataset::DataSource::fieldChanged, this,
            [this](platform::dataset::Field *campo) {
                // Writing the replacement value can raise fieldChanged again for the same field.
                // m_recusandoNegativo makes that nested call return at once, so the correction
                // does not call itself. A signal without a field is skipped, as there is no name
                // to test.
                if (!campo || m_recusandoNegativo || !purchase::CampoSemNegativo(campo->fieldName()))
                    return;
                m_recusandoNegativo = true;
                purchase::RecusaNegativo(m_dados, campo->fieldName());
                m_recusandoNegativo = false;
            });
}

// Copies the two release flags as they stand at the call. Nothing here follows later changes, so
// it must be called again after either flag changes.
void TSecaoTotaisNFCompra::HabilitaBases()
{
    ButtonBasesCalculo->setEnabled(m_dados.estado.baseIcmsLiberada);
    BitBtnBaseIPI->setEnabled(m_dados.estado.baseIpiLiberada);
}

// Unpacks the integer CODIGO_BASE into the six boxes; ButtonOKBaseClick packs them back. A base
// added to TBasesICMS needs a line in both methods, or OK would write the code without it.
void TSecaoTotaisNFCompra::PanelConfBaseEnter()
{
    const purchase::TBasesICMS b = purchase::LeCodigoBase(m_dados.CampoCabecalho("CODIGO_BASE").toInt());
    CheckBoxFrete->setChecked(b.frete);
    CheckBoxSeguro->setChecked(b.seguro);
    CheckBoxOutrasDespesas->setChecked(b.outrasDespesas);
    CheckBoxImpImport->setChecked(b.impostoImportacao);
    CheckBoxIPI->setChecked(b.ipi);
    chbxDesconto->setChecked(b.desconto);
}

void TSecaoTotaisNFCompra::ButtonOKBaseClick()
{
    PanelConfBase->hide();
    purchase::TBasesICMS b;
    b.frete = CheckBoxFrete->isChecked();
    b.seguro = CheckBoxSeguro->isChecked();
    b.outrasDespesas = CheckBoxOutrasDespesas->isChecked();
    b.impostoImportacao = CheckBoxImpImport->isChecked();
    b.ipi = CheckBoxIPI->isChecked();
    b.desconto = chbxDesconto->isChecked();
    // The new code and both changed-base flags are stored before CalculaImpostosTela, so the
    // recomputation runs with them in place. Unlike the OK of the IPI panel, this one writes and
    // recomputes even when no box changed.
    m_dados.GravaCampoCabecalho("CODIGO_BASE", purchase::GravaCodigoBase(b));
    bAlterouBaseBCICMS = true;
    m_dados.estado.bAlterouBaseBCICMS = true;
    m_janela.CalculaImpostosTela();
    DBEditBASEICMS->setFocus();
}

// Maps an edit to the variable that holds its amount from before the visit. Products and services
// share cValorProd_Ant. Any other edit gives nullptr, which ValorCabecalhoEnter tests but
// ValorCabecalhoExit does not, so the latter may be called only for freight, insurance, expenses
// and discount.
Currency *TSecaoTotaisNFCompra::ValorAnterior(DBEdit *edit)
{
    if (edit == KvDBEditFrete)
        return &cValorFrete_Ant;
    if (edit == KvDBEditSeguro)
        return &cValorSeguro_Ant;
    if (edit == KvDBEditOutrasDesp)
        return &cValorDesp_Ant;
    if (edit == KvDBEditDesconto)
        return &cValorDesc_Ant;
    if (edit == KvDBEditTotalProd || edit == KvDBEdit7)
        return &cValorProd_Ant;
    return nullptr;
}

// Takes the "before" value that the exit steps compare with. It must run on each focus gain: with
// a value left from an earlier visit, the exit could miss a change or see one that did not happen.
void TSecaoTotaisNFCompra::ValorCabecalhoEnter(DBEdit *edit)
{
    Currency *anterior = ValorAnterior(edit);
    if (!anterior)
        return;
    // the products and services totals remember the current item's total
    *anterior = edit == KvDBEditTotalProd || edit == KvDBEdit7
                    ? Moeda(m_dados.cdsNFC_Item, QStringLiteral("VLR_TOTAL"))
                    : Moeda(m_dados.CDSNFCOMPRA(), edit->dataField());
}

// Leaving freight, insurance, expenses or discount: a typed amount spread after its question, the empty
// field 0, the ceiling, and the recomputation once the value changed.
void TSecaoTotaisNFCompra::ValorCabecalhoExit(DBEdit *edit, QWidget *novo)
{
    const QString campo = edit->dataField();
    // The ceiling holds for freight, insurance and expenses; the discount is exempt both here and
    // in SaiValorCabecalho.
    const bool limita = campo != QLatin1String("VLR_DESC");
    if (edit->isModified()) {
        // The typed text is read before reset(), since from here on the amount reaches the header
        // through the rules below and not through the edit's own binding.
        const QString texto = edit->text().trimmed();
        edit->reset();
        Currency valor;
        // Empty text leaves valor at zero and so clears the amount. Text that does not parse falls
        // back to the amount now in the header, so a typing error does not replace it with zero.
        if (!texto.isEmpty() && !Currency::tryParse(texto, &valor))
            valor = Moeda(m_dados.CDSNFCOMPRA(), campo);
        // a value above the ceiling is clamped before it is spread
        if (limita && valor > purchase::kLimiteValorCabecalho) {
            shared::MostraMensagem(purchase::kMsgValorInvalido, platform::MessageKind::Information);
            valor = purchase::kLimiteValorCabecalho;
        }
        // A field that has an apportionment rule is spread over the items; one without a rule is
        // only written to the header.
        if (const purchase::TRateioCabecalho *r = purchase::RateioDoCampo(campo))
            purchase::RateiaValorDigitado(m_dados, *r, valor);
        else
            m_dados.GravaCampoCabecalho(campo.toLatin1().constData(), QVariant::fromValue(valor));
    }
    // Runs even when nothing was typed, so the empty-field and ceiling rules also apply on a plain
    // pass through the edit. The comparison below uses the value it returns, not the typed one.
    const Currency v = purchase::SaiValorCabecalho(m_dados, campo, limita);
    if (v == *ValorAnterior(edit))
        return;
    // Freight changed from 10 to 25 with the focus going to another edit of the section recomputes
    // now and remembers 25. If the focus goes outside, only the flag is set, and Filtra calls
    // PanelCalculoImpExit right after this method; computing here too would do the work twice.
    if (novo && m_janela.PanelCalculoImp->isAncestorOf(novo)) {
        m_janela.CalculaImpostosTela();
        bCalcExit_pnlCalculoImp = false;
        *ValorAnterior(edit) = v;
    } else {
        // leaving the section at once: its exit computes (once)
        bCalcExit_pnlCalculoImp = true;
    }
}

// Leaving the products or services total: a typed total or "+n"/"-n" applied to every item, then the
// recomputation and, while payables exist, the instalments regenerated.
void TSecaoTotaisNFCompra::TotalExit(DBEdit *edit)
{
    bool aplicado = false;
    if (edit == KvDBEditTotalProd && edit->isModified()) {
        const QString texto = edit->text().trimmed();
        edit->reset();
        // An Abort leaves aplicado false, so the exit goes on quietly and recomputes only if the
        // current item's total differs from the remembered one.
        try {
            shared::AplicaPercentualTotalProdutos(m_dados.CDSNFCOMPRA(), m_dados.cdsNFC_Item, texto);
            aplicado = true;
        } catch (const platform::dataset::Abort &) {
        }
    } else if (edit->isModified()) {
        edit->updateRecord();
    }
    // Read after the total was applied, so it is the item's new amount. Storing it in
    // cValorProd_Ant below keeps the next exit from treating the same change as new, and clearing
    // the flag spares the section's exit a second computation.
    const Currency item = Moeda(m_dados.cdsNFC_Item, QStringLiteral("VLR_TOTAL"));
    if (aplicado || item != cValorProd_Ant) {
        m_janela.CalculaImpostosTela();
        bCalcExit_pnlCalculoImp = false;
        cValorProd_Ant = item;
    }
    // the instalments follow a total that no longer matches them
    if (m_janela.faturamento.TemParcelas() &&
        shared::SomaCampo(m_dados.CDSCONTA_PAGAR(), QStringLiteral("VLR_CTAPAG"), 0, true) !=
            Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL"))) {
        // With instalments adding up to 300.00 and a document total of 320.00, they are rebuilt
        // and the billing view refreshed after that. The test runs on each exit from these totals,
        // after any recomputation, so it sees the final VLR_TOTAL.
        m_janela.faturamento.RegeneraParcelas();
        m_janela.fatura->Atualiza();
    }
}

// Settles the owed recomputation and clears the flag, so a later exit without changes computes
// nothing. The item grid is repainted in either case.
void TSecaoTotaisNFCompra::PanelCalculoImpExit()
{
    if (bCalcExit_pnlCalculoImp)
        m_janela.CalculaImpostosTela();
    bCalcExit_pnlCalculoImp = false;
    m_janela.itens->DBGridListaProdutos->viewport()->update();
}

// Focus events are acted on but always return false, so the widget still handles them itself. Only
// a rejected key returns true. The edit variable is null for widgets that are not a DBEdit, and
// then none of the edit branches match.
bool TSecaoTotaisNFCompra::Filtra(QWidget *w, QEvent *evento)
{
    auto *edit = qobject_cast<DBEdit *>(w);
    const bool valor = edit && (edit == KvDBEditFrete || edit == KvDBEditSeguro ||
                                edit == KvDBEditOutrasDesp || edit == KvDBEditDesconto);
    const bool totalEdit = edit && (edit == KvDBEditTotalProd || edit == KvDBEdit7);
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // the collapsed copy hands the focus to the main edit
        DBEdit *copias[] = {KvDBEdit1, KvDBEdit2, KvDBEdit3, KvDBEdit4, KvDBEdit5, KvDBEdit8};
        DBEdit *principais[] = {KvDBEditSeguro,    KvDBEditDesconto,   KvDBEditFrete,
                                KvDBEditTotalProd, KvDBEditOutrasDesp, KvDBEdit7};
        // The section is opened before the focus moves, so that the main edit is on view when it
        // receives it. A disabled main edit leaves the focus on the copy.
        for (int i = 0; i < 6; ++i)
            if (w == copias[i]) {
                if (!m_janela.PanelCalculoImp->aberta())
                    m_janela.AlternaSecaoExclusiva(m_janela.PanelCalculoImp);
                if (principais[i]->isEnabled())
                    principais[i]->setFocus();
                return false;
            }
        if (valor || totalEdit)
            ValorCabecalhoEnter(edit);
        else if (edit == DBEditBASEICMSST)
            cValorBaseICMAnterior = Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("BASEICMSST"));
        else if (edit == DBEditVLR_ICMS_ST)
            cValorICMAnterior = Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("VLR_ICMS_ST"));
        return false;
    }
    case QEvent::FocusOut: {
        // Qt has already moved the focus when FocusOut arrives, so this is the widget gaining it.
        // With none, or one in another window such as a message box, no exit step runs and an owed
        // recomputation stays owed.
        QWidget *novo = QApplication::focusWidget();
        if (!novo || novo->window() != &m_janela)
            return false;
        if (valor)
            ValorCabecalhoExit(edit, novo);
        else if (totalEdit)
            TotalExit(edit);
        else if (edit == DBEditBASEICMSST)
            BaseSTExit(novo);
        else if (edit == DBEditVLR_ICMS_ST)
            ValorSTExit();
        else if (edit == DBEditVLR_ICMS)
            ICMSExit();
        else if (edit == KvDBEdit10) {
            // The typed base is stored first, then set back to zero if the document has no ISS
            // value: a base of 500 with VLR_ISS at 0 ends as 0.
            edit->updateRecord();
            if (Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("VLR_ISS")).isZero())
                m_dados.GravaCampoCabecalho("BASEISS", QVariant::fromValue(Currency()));
        } else if (m_janela.PanelCalculoImp->corpo->isAncestorOf(w) && (qobject_cast<QLineEdit *>(w)) &&
                   w->isEnabled() && !static_cast<QLineEdit *>(w)->isReadOnly() &&
                   !(edit && edit->isReadOnlyControl()))
            bCalcExit_pnlCalculoImp = true;
        // Must come after the edit's own step, which may have just set the flag that
        // PanelCalculoImpExit reads.
        if (!m_janela.PanelCalculoImp->isAncestorOf(novo))
            PanelCalculoImpExit();
        return false;
    }
    case QEvent::KeyPress: {
        if (!valor)
            return false;
        // only digits, the comma and Backspace
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString t = tecla->text();
        if (t.isEmpty() || !t.at(0).isPrint() || (tecla->modifiers() & Qt::ControlModifier))
            return false;
        // In the text 12,5 each key passes, while a point, a letter or a minus sign is consumed.
        // Backspace has no printable text and left above, as did the Ctrl shortcuts. The products
        // total is not filtered, which lets the user type its "+n" and "-n" forms.
        return !(t.at(0).isDigit() || t.at(0) == QLatin1Char(','));
    }
    default:
        return false;
    }
}

// --- the IPI base ---------------------------------------------------------------------------------------

void TSecaoTotaisNFCompra::MontaPainelIPI(QWidget *c)
{
    pnlIPI = new QFrame(c);
    pnlIPI->setObjectName(QStringLiteral("pnlIPI"));
    static_cast<QFrame *>(pnlIPI)->setFrameShape(QFrame::Box);
    pnlIPI->setAutoFillBackground(true);
    pnlIPI->setGeometry(360, 2, 410, 74);
    auto *titulo = new QLabel(QStringLiteral("Incluir na base de cálculo do IPI:"), pnlIPI);
    titulo->move(6, 4);
    // The index ties name, caption and box together: 0 insurance, 1 freight, 2 other expenses, 3
    // import tax, 4 discount. BasesIPIMarcadas and pnlIPIEnter rely on the same order, so a change
    // here must be made in both.
    const char *nomes[] = {"chbxIPISeguro", "chbxIPIFrete", "chbxIPIOutrasDespesas",
                           "chbIPIImpostoImportacao", "chbxIPIDesconto"};
    const QString textos[] = {QStringLiteral("Seguro"), QStringLiteral("Frete"),
                              QStringLiteral("Outras despesas"), QStringLiteral("Imposto Importação"),
                              QStringLiteral("Desconto")};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QCheckBox(textos[i], pnlIPI);
        b->setObjectName(QString::fromLatin1(nomes[i]));
        b->move(6 + (i % 3) * 130, 24 + (i / 3) * 22);
        chbxIPI[i] = b;
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), pnlIPI);
    ok->setObjectName(QStringLiteral("btnIPIOK"));
    ok->setGeometry(350, 44, 52, 24);
    connect(ok, &QPushButton::clicked, this, &TSecaoTotaisNFCompra::btnIPIOKClick);
    pnlIPI->installEventFilter(&m_janela);
    pnlIPI->hide();
    BitBtnBaseIPI = new QPushButton(QStringLiteral("Base do IPI"), c);
    BitBtnBaseIPI->setObjectName(QStringLiteral("BitBtnBaseIPI"));
    BitBtnBaseIPI->setGeometry(260, 37, 90, 24);
    connect(BitBtnBaseIPI, &QPushButton::clicked, this, [this] {
        pnlIPI->show();
        pnlIPI->raise();
        pnlIPIEnter();
        // Taken after pnlIPIEnter has set the boxes, so it describes the stored choice. Taken
        // earlier, it would describe the ticks of the previous opening, and OK would compare with
        // the wrong state.
        sIncluirBaseIPI = purchase::MontaIncluirBaseIPI(BasesIPIMarcadas());
        chbxIPI[3]->setFocus();
    });
}

purchase::TBasesIPI TSecaoTotaisNFCompra::BasesIPIMarcadas() const
{
    purchase::TBasesIPI b;
    b.seguro = chbxIPI[0]->isChecked();
    b.frete = chbxIPI[1]->isChecked();
    b.outrasDespesas = chbxIPI[2]->isChecked();
    b.impostoImportacao = chbxIPI[3]->isChecked();
    b.desconto = chbxIPI[4]->isChecked();
    return b;
}

// "OK" of the IPI base: changed boxes are written and recomputed; the IPI value takes the focus.
void TSecaoTotaisNFCompra::btnIPIOKClick()
{
    pnlIPI->hide();
    const purchase::TBasesIPI b = BasesIPIMarcadas();
    // Compares the ticks with those at opening: ticking freight and unticking it again gives the
    // same text, so nothing is written or recomputed.
    if (purchase::MontaIncluirBaseIPI(b) != sIncluirBaseIPI) {
        m_dados.GravaCampoCabecalho("CODIGO_BASE_IPI", purchase::GravaCodigoBaseIPI(b));
        m_janela.CalculaImpostosTela();
    }
    DBEditVLR_IPI->setFocus();
}

// --- the typed ICMS and ICMS-ST ---------------------------------------------------------------------------

// A typed ST base spread over the ST items in proportion to their gross value; the ST value is next.
void TSecaoTotaisNFCompra::BaseSTExit(QWidget *novo)
{
    if (DBEditBASEICMSST->isModified())
        DBEditBASEICMSST->updateRecord();
    const Currency base = Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("BASEICMSST"));
    // The lines and the header are read into a result, the lines changed, and both handed back
    // through AplicaResultado. An unchanged base skips this, which keeps the ST bases of the items
    // as they were.
    if (base != cValorBaseICMAnterior) {
        purchase::TResultadoCompra r;
        r.linhas = m_dados.LinhasCompra();
        r.cabecalho = m_dados.CabecalhoCompra();
        purchase::RateiaBaseSTDigitada(r.linhas, base);
        m_dados.AplicaResultado(r);
        cValorBaseICMAnterior = base;
    }
    // While the focus stays in the section it is led to the ST value, even if the user chose
    // another edit or the base did not change. A move out of the section is respected.
    if (novo && m_janela.PanelCalculoImp->isAncestorOf(novo) && novo != DBEditVLR_ICMS_ST)
        DBEditVLR_ICMS_ST->setFocus();
}

// A typed ST value spread over the ST items in proportion to their typed ST base.
void TSecaoTotaisNFCompra::ValorSTExit()
{
    if (DBEditVLR_ICMS_ST->isModified())
        DBEditVLR_ICMS_ST->updateRecord();
    const Currency valor = Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("VLR_ICMS_ST"));
    // Compared with the value remembered on focus gain, so passing through the edit does not
    // spread the amount again over items that hold their own ST values.
    if (valor == cValorICMAnterior)
        return;
    purchase::TResultadoCompra r;
    r.linhas = m_dados.LinhasCompra();
    r.cabecalho = m_dados.CabecalhoCompra();
    purchase::RateiaValorSTDigitado(r.linhas, valor,
                                    Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("BASEICMSST")));
    m_dados.AplicaResultado(r);
    cValorICMAnterior = valor;
}

// A typed ICMS value goes to the current item with the header's ICMS base (its rate from both). Only a
// value the user typed: passing through the edit leaves the item's own ICMS as it is.
void TSecaoTotaisNFCompra::ICMSExit()
{
    if (!DBEditVLR_ICMS->isModified())
        return;
    DBEditVLR_ICMS->updateRecord();
    auto &itens = m_dados.cdsNFC_Item;
    if (!itens.active() || itens.isEmpty())
        return;
    const int atual = itens.recNo();
    std::vector<purchase::TLinhaCompra> linhas = m_dados.LinhasCompra();
    // recNo counts from 1 and the vector from 0, so the third item is linhas[2]. The check keeps
    // the index inside the vector when there is no current record or the counts differ. It relies
    // on LinhasCompra giving the items in dataset order.
    if (atual < 1 || atual > int(linhas.size()))
        return;
    purchase::TResultadoCompra r;
    r.cabecalho = m_dados.CabecalhoCompra();
    purchase::AplicaICMSDigitado(linhas[atual - 1], Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("VLR_ICMS")),
                                 Moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("BASEICMS")));
    r.linhas = std::move(linhas);
    m_dados.AplicaResultado(r);
}

// Sets the boxes from the stored code in the index order of chbxIPI, the reverse of what
// btnIPIOKClick writes.
void TSecaoTotaisNFCompra::pnlIPIEnter()
{
    const purchase::TBasesIPI b =
        purchase::LeCodigoBaseIPI(m_dados.CampoCabecalho("CODIGO_BASE_IPI").toInt());
    const bool marcas[] = {b.seguro, b.frete, b.outrasDespesas, b.impostoImportacao, b.desconto};
    for (int i = 0; i < 5; ++i)
        chbxIPI[i]->setChecked(marcas[i]);
}

// A press on the bare surface of either panel closes it without writing anything, so the ticks are
// dropped at the next opening. A press on a box or on OK has that widget as its object and is not
// caught here.
bool TSecaoTotaisNFCompra::FiltraPaineis(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress && (objeto == pnlIPI || objeto == PanelConfBase)) {
        static_cast<QWidget *>(objeto)->hide();
        return true;
    }
    return false;
}

} // namespace tavil::backoffice::purchase_form
