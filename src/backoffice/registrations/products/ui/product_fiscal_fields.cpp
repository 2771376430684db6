// The fiscal codes of the product form's first tab.
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"

#include "shared/routines/taxes/tributos_estado.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/product_tax_fields.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_fuel_unit_dialogs.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "platform/core/format.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;

using campos_produto::Campo;
using campos_produto::LimpaComDelete;

namespace {

// The shown text joins code and description, and the code alone goes into the item data: code "00"
// with description "Tributada" shows "00 - Tributada" and yields "00". Item 0 is blank with an
// empty code; MostraCodigo relies on it being there.
QComboBox *ComboCodigos(const char *nome, const std::vector<TCodigoDescricao> &lista, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItem(QString(), QString());
    for (const auto &i : lista)
        c->addItem(i.codigo + QStringLiteral(" - ") + i.descricao, i.codigo);
    return c;
}

// Shows the item whose code the stored code begins; an empty code shows nothing. A stored code outside the
// list is kept as it is.
void MostraCodigo(QComboBox *c, const QString &codigo)
{
    // The code is compared without its surrounding spaces, since a padded one would not match the
    // start of an item.
    const QString t = codigo.trimmed();
    // Needs its own branch: every string starts with the empty string, so the loop below would
    // pick item 1 for an empty code.
    if (t.isEmpty()) {
        c->setCurrentIndex(0);
        return;
    }
    // The item's code has to begin with the stored one, not the reverse, and the first item in
    // list order wins.
    for (int i = 1; i < c->count(); ++i)
        if (c->itemData(i).toString().startsWith(t)) {
            c->setCurrentIndex(i);
            return;
        }
    // The added item carries the code as its data, so Codigo returns it and le can write it back.
    // It stays in the combo, and a later call with the same code finds it in the loop.
    c->addItem(t, t);
    c->setCurrentIndex(c->count() - 1);
}

// Gives an empty string for the blank item. On an editable combo it ignores text typed over the
// item, which is why le treats dblCSTCFe separately.
QString Codigo(const QComboBox *c)
{
    return c->currentData().toString();
}

// A comma marks the text as Brazilian notation: "1.234,56" loses its dots and becomes "1234.56".
// Without a comma the dot is the decimal separator, so "12.5" stays 12.5. Text that does not parse
// gives zero.
Currency ValorTexto(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    Currency v;
    return Currency::tryParse(t, &v) ? v : Currency(0);
}

// The IPI as the edit shows it: an amount per unit in the price decimals, or a rate with two decimals.
QString TextoIPI(Currency valor, bool porValor, int casasPreco)
{
    // With three price decimals an amount uses the pattern "0.000", a rate "0.00". The max keeps a
    // negative setting from reaching QString as a count. mostra, le and cbIPIChange all go through
    // this function, so that equal values give equal text.
    const int casas = porValor ? std::max(casasPreco, 0) : 2;
    return platform::FormatFloat(QStringLiteral("0.") + QString(casas, QLatin1Char('0')),
                                 valor.rounded(casas));
}

} // namespace

// Adds its rows to the form as it creates them, so the order of the statements is the order on
// screen. The code lists are read once here; mostra later only moves the selection.
TCamposFiscaisProduto::TCamposFiscaisProduto(TAbaCadastroProduto &pagina, QFormLayout *f)
    : QObject(&pagina), m_pagina(pagina), m_conexao(pagina.m_conexao), m_cadastro(pagina.m_cadastro),
      m_parametros(pagina.m_parametros)
{
    QWidget *pai = &pagina;
    const auto cst = ListaCSTICMS(m_conexao);
    const auto csosn = ListaCSOSN(m_conexao);
    dblOrigem = ComboCodigos("dblOrigem", ListaOrigens(), pai);
    f->addRow(QStringLiteral("Origem da Mercadoria:"), dblOrigem);
    // The origin is the CST's first digit: choosing one writes it there.
    connect(dblOrigem, &QComboBox::activated, this, [this] {
        // The CST edit belongs to the page. With "060" there, choosing origin "1" gives "1" + "60"
        // = "160". A blank origin, or a CST that is not three characters long, changes nothing.
        // The activated signal comes from the user's choice, so mostra selecting an item does not
        // rewrite the CST.
        const QString t = m_pagina.dblCST->text().trimmed();
        if (!Codigo(dblOrigem).isEmpty() && t.size() == 3)
            m_pagina.dblCST->setText(Codigo(dblOrigem) + t.mid(1));
    });
    dblCSTCFe = ComboCodigos("dblCSTCFe", cst, pai);
    // A code can be typed as well as picked; le tells the two apart by the shown text.
    dblCSTCFe->setEditable(true);
    dblCSOSN = ComboCodigos("dblCSOSN", csosn, pai);
    dblCSOSNCFe = ComboCodigos("dblCSOSNCFe", csosn, pai);
    DBComboBoxCST_IPI = ComboCodigos("DBComboBoxCST_IPI", ListaCSTIPI(m_conexao), pai);
    DBComboBoxCST_IPI->installEventFilter(new LimpaComDelete(DBComboBoxCST_IPI));
    f->addRow(QStringLiteral("CST CFe:"), dblCSTCFe);
    f->addRow(QStringLiteral("CSOSN NFe:"), dblCSOSN);
    f->addRow(QStringLiteral("CSOSN CFe:"), dblCSOSNCFe);
    f->addRow(QStringLiteral("CST IPI:"), DBComboBoxCST_IPI);
    auto *ipi = new QHBoxLayout;
    cbIPI = new QComboBox(pai);
    cbIPI->setObjectName(QStringLiteral("cbIPI"));
    cbIPI->addItems({QStringLiteral("Percentual (%)"), QStringLiteral("Valor (R$)")});
    KvDBEditIPI = Campo("KvDBEditIPI", 14, pai);
    ipi->addWidget(KvDBEditIPI);
    ipi->addWidget(cbIPI);
    lblIPI = new QLabel(QStringLiteral("% IPI:"), pai);
    f->addRow(lblIPI, ipi);
    dblCENQ = ComboCodigos("dblCENQ", ListaCENQ(m_conexao), pai);
    dblCENQ->installEventFilter(new LimpaComDelete(dblCENQ));
    f->addRow(QStringLiteral("CENQ:"), dblCENQ);
    // Connected to activated, not to an index change: mostra sets the mode and the text itself and
    // must not trigger the reformatting.
    connect(cbIPI, &QComboBox::activated, this, [this] { cbIPIChange(); });
    // Typing ends with editingFinished and picking from the list with activated, so both lead to
    // the same check.
    connect(dblCSTCFe->lineEdit(), &QLineEdit::editingFinished, this, [this] { dblCSTCFeExit(); });
    connect(dblCSTCFe, &QComboBox::activated, this, [this] { dblCSTCFeExit(); });

    auto *mva = new QHBoxLayout;
    KvDBEditMVA = Campo("KvDBEditMVA", 12, pai);
    mva->addWidget(KvDBEditMVA);
    spbMVA = new QPushButton(QStringLiteral("..."), pai);
    spbMVA->setObjectName(QStringLiteral("spbMVA"));
    spbMVA->setToolTip(QStringLiteral("Configurar o MVA por estado"));
    mva->addWidget(spbMVA);
    f->addRow(QStringLiteral("% MVA:"), mva);
    // The MVA row holds a layout, and ajusta hides it by this number. The number is right as long
    // as no row is inserted above it afterwards.
    m_linhaMva = f->rowCount() - 1;
    connect(spbMVA, &QPushButton::clicked, this, [this] { spbMVAClick(); });

    auto *refUnidade = new QPushButton(QStringLiteral("..."), pai);
    refUnidade->setObjectName(QStringLiteral("BitBtn2"));
    refUnidade->setToolTip(QStringLiteral("Abre o cadastro de Unidade de Medida para referência de preço"));
    f->addRow(QStringLiteral("Unidade de Medida Referência:"), refUnidade);
    connect(refUnidade, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // The service's own fields, shown for item type 9 only.
    pnlServico = new QWidget(pai);
    // The panel is one row of the outer form with a form of its own inside, so ajusta shows or
    // hides all the service's fields at once.
    pnlServico->setObjectName(QStringLiteral("pnlServico"));
    auto *fs = new QFormLayout(pnlServico);
    fs->setContentsMargins(0, 0, 0, 0);
    dblCodLST = ComboCodigos("dblCodLST", ListaServicosLST(m_conexao), pnlServico);
    KvDBEditCodNBS = Campo("KvDBEditCodNBS", 9, pnlServico);
    KvDBEditCNAE = Campo("KvDBEditCNAE", 7, pnlServico);
    KvDBEditCSTServico = Campo("KvDBEditCSTServico", 3, pnlServico);
    fs->addRow(QStringLiteral("Código LST SPED:"), dblCodLST);
    fs->addRow(QStringLiteral("Código IBPT:"), KvDBEditCodNBS);
    fs->addRow(QStringLiteral("CNAE Fiscal:"), KvDBEditCNAE);
    fs->addRow(QStringLiteral("CST:"), KvDBEditCSTServico);
    KvDBEditCustoServico = Campo("KvDBEditCustoServico", 20, pnlServico);
    lblCustoServico = new QLabel(QStringLiteral("*Utilizado no módulo Locação"), pnlServico);
    lblCustoServico->setObjectName(QStringLiteral("lblCustoServico"));
    auto *custo = new QHBoxLayout;
    custo->addWidget(KvDBEditCustoServico);
    custo->addWidget(lblCustoServico);
    fs->addRow(QStringLiteral("*Custo:"), custo);
    // With the parameter off the cost row stays hidden, and le then leaves the cost alone.
    fs->setRowVisible(custo, m_parametros.exibeCustoServico);
    connect(KvDBEditCustoServico, &QLineEdit::editingFinished, this,
            [this] { m_pagina.confereFaixa(KvDBEditCustoServico, QStringLiteral("Custo")); });
    f->addRow(pnlServico);
}

// Fills the identifier's codes when there is a current one, then the service's, and last decides
// what can be edited. Disabled combos are filled as well, because le reads them whether enabled or
// not.
void TCamposFiscaisProduto::mostra()
{
    const auto &e = m_cadastro.estoque;
    if (!m_cadastro.itens.empty()) {
        const auto &i = m_cadastro.atual();
        MostraCodigo(dblOrigem, i.origem);
        MostraCodigo(dblCSTCFe, i.cstCfe);
        MostraCodigo(dblCSOSN, i.csosn);
        MostraCodigo(dblCSOSNCFe, i.csosnCfe);
        MostraCodigo(DBComboBoxCST_IPI, i.cstIpi);
        KvDBEditMVA->setText(platform::FormatFloat(QStringLiteral("0.00"), i.mva));
        MostraCodigo(dblCENQ, i.cenq);
        // The mode comes from the product, the amount from the identifier. Mode, text and caption
        // are set together, so a rate is not shown under the caption of an amount.
        cbIPI->setCurrentIndex(m_cadastro.ipiPorValor ? 1 : 0);
        // The text has to come from TextoIPI, as le builds the same text again to find out whether
        // the user changed it.
        KvDBEditIPI->setText(TextoIPI(i.ipi, m_cadastro.ipiPorValor, m_parametros.casasDecimaisPreco));
        lblIPI->setText(m_cadastro.ipiPorValor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    }
    const auto &s = m_cadastro.servico;
    MostraCodigo(dblCodLST, s.codLst);
    KvDBEditCodNBS->setText(s.codNbs);
    KvDBEditCNAE->setText(s.cnae);
    KvDBEditCSTServico->setText(s.cst);
    // The service's cost is kept in the product's own cost field, not with the other service data.
    KvDBEditCustoServico->setText(TextoNumeroMensagem(e.prcCusto));
    dblOrigem->setEnabled(!m_pagina.somenteConsulta());
    dblCSOSN->setEnabled(m_parametros.simplesNacional && !m_pagina.somenteConsulta());
    dblCSOSNCFe->setEnabled(m_parametros.simplesNacional && !m_pagina.somenteConsulta());
    // The values per state are looked up by the identifier's id, so the product has to be stored
    // first.
    spbMVA->setEnabled(!m_cadastro.novo() && !m_pagina.somenteConsulta());
}

// Copies the controls into the record and marks changed rows. The order matters: comparisons use
// the old values and the old IPI mode, and both are replaced only after them.
void TCamposFiscaisProduto::le()
{
    // Taken just when the panel's cost applies; otherwise the text of this hidden edit would
    // replace the cost of a goods product.
    if (m_parametros.exibeCustoServico && m_cadastro.servicoSelecionado())
        m_cadastro.estoque.prcCusto = ValorTexto(KvDBEditCustoServico->text());
    if (!m_cadastro.itens.empty()) {
        auto &i = m_cadastro.atual();
        // The item's code is used while the shown text is still exactly that item's text, as in
        // "060 - ...". Text that differs from it is taken as typed, without outer spaces.
        const QString cstCfe =
            dblCSTCFe->currentIndex() > 0 &&
                    dblCSTCFe->currentText() == dblCSTCFe->itemText(dblCSTCFe->currentIndex())
                ? Codigo(dblCSTCFe)
                : dblCSTCFe->currentText().trimmed();
        const Currency mva = ValorTexto(KvDBEditMVA->text());
        // The stored IPI stays as it is unless the shown text was changed.
        const Currency valorIpi =
            KvDBEditIPI->text() == TextoIPI(i.ipi, m_cadastro.ipiPorValor, m_parametros.casasDecimaisPreco)
                ? i.ipi
                : ValorTexto(KvDBEditIPI->text());
        // Only a loaded row becomes Alterada; other states are kept. This has to run before the
        // assignments below, which make both sides equal.
        if (i.estado == EstadoLinha::Carregada &&
            (cstCfe != i.cstCfe || Codigo(dblOrigem) != i.origem || Codigo(dblCSOSN) != i.csosn ||
             Codigo(dblCSOSNCFe) != i.csosnCfe || Codigo(DBComboBoxCST_IPI) != i.cstIpi || mva != i.mva ||
             valorIpi != i.ipi || Codigo(dblCENQ) != i.cenq))
            i.estado = EstadoLinha::Alterada;
        // A rate stored as 3.257 is shown as 3.26. With the text untouched, 3.257 is kept here and
        // the row is not marked for it; parsing the text would have stored 3.26.
        i.ipi = valorIpi;
        i.cenq = Codigo(dblCENQ);
        // The IPI mode is the product's: every stored identifier is written again in the new mode.
        const bool porValor = cbIPI->currentIndex() == 1;
        // Tested against the old mode, so it has to stay above the assignment that follows the
        // loop.
        if (porValor != m_cadastro.ipiPorValor)
            for (auto &item : m_cadastro.itens)
                if (item.estado == EstadoLinha::Carregada)
                    item.estado = EstadoLinha::Alterada;
        m_cadastro.ipiPorValor = porValor;
        i.cstCfe = cstCfe;
        // With no origin chosen, the first digit of the row's CST stands in: "060" gives "0".
        i.origem = Codigo(dblOrigem).isEmpty() ? i.cst.trimmed().left(1) : Codigo(dblOrigem);
        i.csosn = Codigo(dblCSOSN);
        i.csosnCfe = Codigo(dblCSOSNCFe);
        i.cstIpi = Codigo(DBComboBoxCST_IPI);
        i.mva = mva;
    }
    // The service data is copied for goods as well, and has no row state to mark.
    auto &s = m_cadastro.servico;
    s.codLst = Codigo(dblCodLST);
    s.codNbs = KvDBEditCodNBS->text().trimmed();
    s.cnae = KvDBEditCNAE->text().trimmed();
    s.cst = KvDBEditCSTServico->text().trimmed();
}

// Keeps the reference quantity and unit per identifier for BitBtn2Click to hand to its dialog as
// the loaded values. It copies what the record holds at the moment of the call, so it has to run
// after loading and before any edit. Rows without a positive id are left out, since the id is the
// key.
void TCamposFiscaisProduto::guardaReferenciaCarregada()
{
    m_referenciaCarregada.clear();
    for (const auto &i : m_cadastro.itens)
        if (i.idIdentificador > 0)
            m_referenciaCarregada[i.idIdentificador] = {i.quantidadeRef, i.unidadeMedidaRef};
}

// Swaps the service panel for the goods' cost and MVA rows. The controls keep their contents while
// hidden.
void TCamposFiscaisProduto::ajusta(bool servico)
{
    QFormLayout *f = m_pagina.m_form;
    f->setRowVisible(pnlServico, servico);
    // A service's cost is its own "*Custo:" of the service panel.
    f->setRowVisible(m_pagina.KvDBEditCustoCompra, !servico);
    f->setRowVisible(m_linhaMva, !servico);
}

// Changes the caption and the number of decimals, not the number: 5.00 % becomes R$ 5.000 with
// three price decimals. Going back rounds to two, so 1.237 ends as 1.24. The record is left alone
// until le sees the new mode.
void TCamposFiscaisProduto::cbIPIChange()
{
    const bool porValor = cbIPI->currentIndex() == 1;
    lblIPI->setText(porValor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    KvDBEditIPI->setText(
        TextoIPI(ValorTexto(KvDBEditIPI->text()), porValor, m_parametros.casasDecimaisPreco));
}

// le comes first so that the record holds the code just entered, which is then checked from there.
void TCamposFiscaisProduto::dblCSTCFeExit()
{
    le();
    if (m_cadastro.itens.empty())
        return;
    const QString cst = m_cadastro.atual().cstCfe;
    // An error returns to the field and skips the tax-base check, so one entry does not bring up
    // two messages.
    if (auto erro = ConfereCST(cst)) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        dblCSTCFe->setFocus();
        return;
    }
    // Only informs: the code stays in the record and the focus is not moved.
    if (auto aviso = ConfereBaseICMS(cst, m_cadastro.estoque.idCtiCfe, TaxasDoTipo(m_conexao, false),
                                     m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

void TCamposFiscaisProduto::spbMVAClick()
{
    if (m_cadastro.novo() || m_cadastro.itens.empty())
        return;
    // Brings the whole screen into the record first, since the dialog receives the description and
    // the MVA from there and not from the controls.
    m_pagina.leTela();
    auto &item = m_cadastro.atual();
    const QString uf = UFEmitente(m_conexao);
    TForm_MVA_UF dialogo(m_pagina.window());
    dialogo.sDescricao = m_cadastro.estoque.descricao;
    // The dialog starts from the identifier's values per state, with the MVA now on screen and the
    // issuer's state passed along.
    dialogo.mva = MVAParaEdicao(m_conexao, item.idIdentificador, item.mva, uf);
    if (dialogo.exec() != platform::ui::mrOk)
        return;
    // The issuer's state is the product's own MVA.
    const Currency mva = shared::MVADoEstado(m_conexao, item.idIdentificador, uf).value_or(Currency(0));
    // Compared before the assignment, so that a confirmed dialog that leaves the issuer's state
    // unchanged does not mark the row. A state without a value counts as zero.
    if (mva != item.mva && item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    item.mva = mva;
    // Without this the edit would still show the old figure, and the next le would write it back
    // over the new one.
    KvDBEditMVA->setText(platform::FormatFloat(QStringLiteral("0.00"), mva));
}

void TCamposFiscaisProduto::BitBtn2Click()
{
    if (m_cadastro.itens.empty())
        return;
    // Makes the sale price and the row current before the dialog receives them.
    m_pagina.leTela();
    auto &item = m_cadastro.atual();
    // The dialog changes the row itself, so the earlier values are copied to tell afterwards
    // whether anything changed.
    const Currency qtdAntes = item.quantidadeRef;
    const QString unidadeAntes = item.unidadeMedidaRef;
    // A row added on the form was loaded empty.
    const auto carregada = m_referenciaCarregada.find(item.idIdentificador);
    // Both tests are needed: a row without a positive id is not in the map, and one added since
    // the snapshot may be missing too. Such rows pass zero and an empty unit as the loaded
    // reference.
    const bool gravada = item.idIdentificador > 0 && carregada != m_referenciaCarregada.end();
    TfmUnidadeMedidaReferencia dialogo(item, m_cadastro.estoque.prcVenda.value_or(Currency(0)),
                                       gravada ? carregada->second.first : Currency(0),
                                       gravada ? carregada->second.second : QString(), m_pagina.window());
    dialogo.exec();
    // The dialog's result is not looked at; the row counts as changed when its quantity or unit
    // differs from the copies. A row in a state other than Carregada keeps it.
    if (item.estado == EstadoLinha::Carregada &&
        (item.quantidadeRef != qtdAntes || item.unidadeMedidaRef != unidadeAntes))
        item.estado = EstadoLinha::Alterada;
}
} // namespace tavil::backoffice
