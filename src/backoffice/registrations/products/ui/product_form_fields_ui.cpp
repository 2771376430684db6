// The product form's remaining fields: the CST NFe check, the CST CF-e, CSOSN and CST IPI combos, "% MVA:"
// with the MVA per state, the service fields, and the buttons of the reference unit and the GTIN look-up.
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_gtin.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/product_tax_fields.h"
#include "backoffice/registrations/products/ui/product_fuel_unit_dialogs.h"
#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/format.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;

using campos_produto::Campo;
using campos_produto::LimpaComDelete;

namespace {

// Creates the tax, MVA, reference unit and service controls of the product form and carries their
// values between the screen and m_cadastro. montaCamposExtras has to run first; mostraCamposExtras
// then copies the record into the controls, and leCamposExtras copies them back, turning a loaded
// row into Alterada when a value differs. The button handlers start with leTela, so a dialog or
// look-up works on what was just typed. The code combos share one layout, which the helpers rely
// on: index 0 is the empty choice and each listed item holds its bare code as data.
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
    const QString t = codigo.trimmed();
    if (t.isEmpty()) {
        c->setCurrentIndex(0);
        return;
    }
    // The search starts at 1 because index 0 is the empty choice. The first match in list order
    // wins: with 40 and 41 in the list, a stored 4 shows 40.
    for (int i = 1; i < c->count(); ++i)
        if (c->itemData(i).toString().startsWith(t)) {
            c->setCurrentIndex(i);
            return;
        }
    // The added item stays in the combo, so the same code is found by the loop the next time it is
    // shown.
    c->addItem(t, t);
    c->setCurrentIndex(c->count() - 1);
}

// Gives an empty string both for the empty first item and when no item is current, so callers need
// a single test for "nothing chosen".
QString Codigo(const QComboBox *c)
{
    return c->currentData().toString();
}


// Reads a typed number in either notation. A comma marks the decimals and makes the periods
// thousands separators, so "1.234,56" becomes 1234.56; without a comma the period is the decimal
// mark, so "1.234" is read as 1.234. Text that cannot be parsed gives zero, without a message.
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
    // The places build the mask: 3 price decimals give "0.000" for an amount, while a rate uses
    // "0.00" whatever the parameter says. A negative parameter counts as 0, since it is also the
    // length of the string of zeros.
    const int casas = porValor ? std::max(casasPreco, 0) : 2;
    return platform::FormatFloat(QStringLiteral("0.") + QString(casas, QLatin1Char('0')),
                                 valor.rounded(casas));
}


} // namespace

// Builds and connects the controls without filling in values, which is left to mostraCamposExtras.
// The row number of the MVA and the service panel are kept in members because ajustaCamposExtras
// hides and shows them later.
void TFormCadEstoque::montaCamposExtras(QFormLayout *f, QWidget *pai)
{
    const auto cst = ListaCSTICMS(m_conexao);
    const auto csosn = ListaCSOSN(m_conexao);
    dblOrigem = ComboCodigos("dblOrigem", ListaOrigens(), pai);
    f->addRow(QStringLiteral("Origem da Mercadoria:"), dblOrigem);
    // The origin is the CST's first digit: choosing one writes it there.
    connect(dblOrigem, &QComboBox::activated, this, [this] {
        // With origin 1 chosen, a CST of 060 becomes 160. A CST that is not three characters long
        // is left alone, as its first character need not be the origin. The activated signal comes
        // from the user's choice and not from setCurrentIndex, so showing a record does not
        // rewrite the CST.
        const QString t = dblCST->text().trimmed();
        if (!Codigo(dblOrigem).isEmpty() && t.size() == 3)
            dblCST->setText(Codigo(dblOrigem) + t.mid(1));
    });
    dblCSTCFe = ComboCodigos("dblCSTCFe", cst, pai);
    // Being editable, this combo can show text that differs from its current item; leCamposExtras
    // decides which of the two counts.
    dblCSTCFe->setEditable(true);
    dblCSOSN = ComboCodigos("dblCSOSN", csosn, pai);
    dblCSOSNCFe = ComboCodigos("dblCSOSNCFe", csosn, pai);
    DBComboBoxCST_IPI = ComboCodigos("DBComboBoxCST_IPI", ListaCSTIPI(m_conexao), pai);
    // The filter is a child of the combo it watches, so it is destroyed with it.
    DBComboBoxCST_IPI->installEventFilter(new LimpaComDelete(DBComboBoxCST_IPI));
    f->addRow(QStringLiteral("CST CFe:"), dblCSTCFe);
    f->addRow(QStringLiteral("CSOSN NFe:"), dblCSOSN);
    f->addRow(QStringLiteral("CSOSN CFe:"), dblCSOSNCFe);
    f->addRow(QStringLiteral("CST IPI:"), DBComboBoxCST_IPI);
    auto *ipi = new QHBoxLayout;
    cbIPI = new QComboBox(pai);
    cbIPI->setObjectName(QStringLiteral("cbIPI"));
    // The order matters: index 1 means an amount and index 0 a rate, in cbIPIChange as well as
    // when the record is shown or read.
    cbIPI->addItems({QStringLiteral("Percentual (%)"), QStringLiteral("Valor (R$)")});
    KvDBEditIPI = Campo("KvDBEditIPI", 14, pai);
    ipi->addWidget(KvDBEditIPI);
    ipi->addWidget(cbIPI);
    lblIPI = new QLabel(QStringLiteral("% IPI:"), pai);
    f->addRow(lblIPI, ipi);
    dblCENQ = ComboCodigos("dblCENQ", ListaCENQ(m_conexao), pai);
    dblCENQ->installEventFilter(new LimpaComDelete(dblCENQ));
    f->addRow(QStringLiteral("CENQ:"), dblCENQ);
    connect(cbIPI, &QComboBox::activated, this, [this] { cbIPIChange(); });
    // Two signals lead to the same check: editingFinished covers a code typed by hand, activated
    // one picked from the list.
    connect(dblCSTCFe->lineEdit(), &QLineEdit::editingFinished, this, [this] { dblCSTCFeExit(); });
    connect(dblCSTCFe, &QComboBox::activated, this, [this] { dblCSTCFeExit(); });

    auto *mva = new QHBoxLayout;
    KvDBEditMVA = Campo("KvDBEditMVA", 12, pai);
    mva->addWidget(KvDBEditMVA);
    auto *spbMVA = new QPushButton(QStringLiteral("..."), pai);
    spbMVA->setObjectName(QStringLiteral("spbMVA"));
    spbMVA->setToolTip(QStringLiteral("% MVA por Estado"));
    mva->addWidget(spbMVA);
    f->addRow(QStringLiteral("% MVA:"), mva);
    // The index is taken right after the row is added. A row later inserted above it, or removed,
    // would make ajustaCamposExtras hide the wrong one.
    m_linhaMva = f->rowCount() - 1;
    connect(spbMVA, &QPushButton::clicked, this, [this] { spbMVAClick(); });

    auto *refUnidade = new QPushButton(QStringLiteral("..."), pai);
    refUnidade->setObjectName(QStringLiteral("BitBtn2"));
    refUnidade->setToolTip(QStringLiteral("Abre o cadastro de Unidade de Medida para referência de preço"));
    f->addRow(QStringLiteral("Unidade de Medida Referência:"), refUnidade);
    connect(refUnidade, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // The service's own fields, shown for item type 9 only.
    pnlServico = new QWidget(pai);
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
    // leCamposExtras tests the same parameter, so a cost the user cannot see is not written to the
    // record.
    fs->setRowVisible(custo, m_parametros.exibeCustoServico);
    connect(KvDBEditCustoServico, &QLineEdit::editingFinished, this,
            [this] { confereFaixa(KvDBEditCustoServico, QStringLiteral("Custo")); });
    // The whole panel takes one row of the outer layout, so a single setRowVisible call covers all
    // the service fields.
    f->addRow(pnlServico);
}

// Without an item, the fields that belong to one keep their previous content, because atual()
// needs a row to return. The service fields and the enabled states are refreshed in either case.
void TFormCadEstoque::mostraCamposExtras()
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
        // Setting the index from code does not emit activated, so cbIPIChange does not run and
        // reformat the edit.
        cbIPI->setCurrentIndex(m_cadastro.ipiPorValor ? 1 : 0);
        KvDBEditIPI->setText(TextoIPI(i.ipi, m_cadastro.ipiPorValor, m_parametros.casasDecimaisPreco));
        lblIPI->setText(m_cadastro.ipiPorValor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    }
    const auto &s = m_cadastro.servico;
    MostraCodigo(dblCodLST, s.codLst);
    KvDBEditCodNBS->setText(s.codNbs);
    KvDBEditCNAE->setText(s.cnae);
    KvDBEditCSTServico->setText(s.cst);
    KvDBEditCustoServico->setText(TextoNumeroMensagem(e.prcCusto));
    dblOrigem->setEnabled(!m_somenteConsulta);
    dblCSOSN->setEnabled(m_parametros.simplesNacional && !m_somenteConsulta);
    dblCSOSNCFe->setEnabled(m_parametros.simplesNacional && !m_somenteConsulta);
    // The button is a local of montaCamposExtras, so it is found by its object name, which must
    // stay the same in both places. It is off for a new product, for which spbMVAClick would
    // return at once.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("spbMVA")))
        b->setEnabled(!m_cadastro.novo() && !m_somenteConsulta);
}

// Writes the controls into the record; dblCSTCFeExit also calls it, so it runs while the user is
// still editing. The IPI edit shows a rounded figure, so its text is compared with what the stored
// value would show: a rate of 5.1234 appears with two decimals yet stays 5.1234 until the text is
// changed. The service values are copied even when there is no item.
void TFormCadEstoque::leCamposExtras()
{
    // Outside this case the product's cost is not this edit's to set, and reading it would
    // overwrite prcCusto with the content of a field that is not in use.
    if (m_parametros.exibeCustoServico && m_cadastro.servicoSelecionado())
        m_cadastro.estoque.prcCusto = ValorTexto(KvDBEditCustoServico->text());
    if (!m_cadastro.itens.empty()) {
        auto &i = m_cadastro.atual();
        // If the text is still that of the chosen item, the code is the item's data. If the user
        // typed over it, the index may still point at the old item, so the trimmed text itself is
        // taken as the code.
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
        // This has to come before the assignments below, after which the comparisons would find no
        // difference. A row in another state keeps that state.
        if (i.estado == EstadoLinha::Carregada &&
            (cstCfe != i.cstCfe || Codigo(dblOrigem) != i.origem || Codigo(dblCSOSN) != i.csosn ||
             Codigo(dblCSOSNCFe) != i.csosnCfe || Codigo(DBComboBoxCST_IPI) != i.cstIpi || mva != i.mva ||
             valorIpi != i.ipi || Codigo(dblCENQ) != i.cenq))
            i.estado = EstadoLinha::Alterada;
        i.ipi = valorIpi;
        i.cenq = Codigo(dblCENQ);
        // The IPI mode is the product's: every stored identifier is written again in the new mode.
        const bool porValor = cbIPI->currentIndex() == 1;
        if (porValor != m_cadastro.ipiPorValor)
            for (auto &item : m_cadastro.itens)
                if (item.estado == EstadoLinha::Carregada)
                    item.estado = EstadoLinha::Alterada;
        // The old mode is needed until here: valorIpi formats the stored figure in it, and the
        // test above detects the switch with it. Going from a rate of 5.00 to an amount with three
        // decimals shows 5.000; the text differs, is parsed again and gives 5.
        m_cadastro.ipiPorValor = porValor;
        i.cstCfe = cstCfe;
        // With no origin chosen, the first character of the item's CST is used, so 060 gives 0; an
        // empty CST leaves the origin empty.
        i.origem = Codigo(dblOrigem).isEmpty() ? i.cst.trimmed().left(1) : Codigo(dblOrigem);
        i.csosn = Codigo(dblCSOSN);
        i.csosnCfe = Codigo(dblCSOSNCFe);
        i.cstIpi = Codigo(DBComboBoxCST_IPI);
        i.mva = mva;
    }
    auto &s = m_cadastro.servico;
    s.codLst = Codigo(dblCodLST);
    s.codNbs = KvDBEditCodNBS->text().trimmed();
    s.cnae = KvDBEditCNAE->text().trimmed();
    s.cst = KvDBEditCSTServico->text().trimmed();
}

// Keeps a copy of the record and, by identifier, the reference quantity and unit that BitBtn2Click
// later hands to its dialog as the loaded values. Call it while the record is as loaded, or edited
// values would pass for stored ones. Rows without a positive identifier are left out, and clearing
// first drops those of the previous product.
void TFormCadEstoque::guardaReferenciaCarregada()
{
    m_comoCarregado = m_cadastro;
    m_referenciaCarregada.clear();
    for (const auto &i : m_cadastro.itens)
        if (i.idIdentificador > 0)
            m_referenciaCarregada[i.idIdentificador] = {i.quantidadeRef, i.unidadeMedidaRef};
}

// Shows the service panel in place of the purchase cost and MVA rows, or the reverse. Hidden
// controls keep their content, and leCamposExtras goes on reading the MVA edit. Nothing happens
// before the form layout exists.
void TFormCadEstoque::ajustaCamposExtras(bool servico)
{
    if (m_formCadastro) {
        m_formCadastro->setRowVisible(pnlServico, servico);
        // A service's cost is its own "*Custo:" of the service panel.
        if (m_linhaCustoCompra)
            m_formCadastro->setRowVisible(m_linhaCustoCompra, !servico);
        m_formCadastro->setRowVisible(m_linhaMva, !servico);
    }
}

// Changes only the screen; the record takes the new mode in leCamposExtras. The number is not
// converted, so 5 percent becomes an amount of 5, shown in the decimals of the new mode.
void TFormCadEstoque::cbIPIChange()
{
    const bool porValor = cbIPI->currentIndex() == 1;
    lblIPI->setText(porValor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    KvDBEditIPI->setText(
        TextoIPI(ValorTexto(KvDBEditIPI->text()), porValor, m_parametros.casasDecimaisPreco));
}

// Reads the screen first, so the check gets the bare code and not the "code - description" text of
// the combo. An invalid code brings the focus back, though by then it is already in the record.
// The tax base check that follows merely informs.
void TFormCadEstoque::dblCSTCFeExit()
{
    leCamposExtras();
    if (m_cadastro.itens.empty())
        return;
    const QString cst = m_cadastro.atual().cstCfe;
    if (auto erro = ConfereCST(cst)) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        dblCSTCFe->setFocus();
        return;
    }
    if (auto aviso = ConfereBaseICMS(cst, m_cadastro.estoque.idCtiCfe, TaxasDoTipo(m_conexao, false),
                                     m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

void TFormCadEstoque::spbMVAClick()
{
    if (m_cadastro.novo() || m_cadastro.itens.empty())
        return;
    // Done before the item is taken, so the dialog starts from the description and MVA now on the
    // screen.
    leTela();
    auto &item = m_cadastro.atual();
    const QString uf = UFEmitente(m_conexao);
    TForm_MVA_UF dialogo(this);
    dialogo.sDescricao = m_cadastro.estoque.descricao;
    dialogo.mva = MVAParaEdicao(m_conexao, item.idIdentificador, item.mva, uf);
    if (dialogo.exec() != platform::ui::mrOk)
        return;
    // The issuer's state is the product's own MVA.
    const Currency mva = MVADoEstado(m_conexao, item.idIdentificador, uf).value_or(Currency(0));
    // Compared before item.mva is replaced. When the issuer's state has no MVA the value is zero,
    // which counts as a change if the item had another one.
    if (mva != item.mva && item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    item.mva = mva;
    // Without this the edit would keep the old figure, and the next leCamposExtras would write it
    // back over the item.
    KvDBEditMVA->setText(platform::FormatFloat(QStringLiteral("0.00"), mva));
}

// The dialog works on the item, and its result is not looked at: whether the row changed is
// decided by comparing quantity and unit with the copies taken before it opened.
void TFormCadEstoque::BitBtn2Click()
{
    if (m_cadastro.itens.empty())
        return;
    leTela();
    auto &item = m_cadastro.atual();
    const Currency qtdAntes = item.quantidadeRef;
    const QString unidadeAntes = item.unidadeMedidaRef;
    // A row added on the form was loaded empty.
    const auto carregada = m_referenciaCarregada.find(item.idIdentificador);
    // A row without a stored identifier, or one missing from the loaded map, starts from quantity
    // zero and an empty unit.
    const bool gravada = item.idIdentificador > 0 && carregada != m_referenciaCarregada.end();
    TfmUnidadeMedidaReferencia dialogo(item, m_cadastro.estoque.prcVenda.value_or(Currency(0)),
                                       gravada ? carregada->second.first : Currency(0),
                                       gravada ? carregada->second.second : QString(), this);
    dialogo.exec();
    if (item.estado == EstadoLinha::Carregada &&
        (item.quantidadeRef != qtdAntes || item.unidadeMedidaRef != unidadeAntes))
        item.estado = EstadoLinha::Alterada;
}

// Passes the record, already updated from the screen, to the look-up together with a way to ask
// the user. If the look-up changed the record, the form is redrawn before the message appears. A
// failure becomes a warning and the form stays open.
void TFormCadEstoque::btnConsultaGTINClick()
{
    leTela();
    try {
        const auto r = ConsultaGTIN(
            m_conexao, m_cadastro,
            [](const QString &texto) {
                // An answer other than Yes counts as a refusal.
                return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                             platform::MbYesNo | platform::MbIconQuestion) ==
                       platform::AnswerYes;
            },
            ajusteGTIN);
        if (r.atualizou)
            mostraCadastro();
        if (!r.mensagem.isEmpty())
            shared::MostraMensagem(r.mensagem, MessageKind::Information);
    } catch (const fiscal::EFscException &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível consultar o GTIN.\r\n") + e.mensagem(),
                               MessageKind::Warning);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível consultar o GTIN.\r\n") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
    }
}

// Checks the CST straight from the edit and the rate chosen on the tax tab, without reading the
// form into the record. An invalid CST returns the focus and leaves the origin as it was.
void TFormCadEstoque::dblCSTExit()
{
    if (auto erro = ConfereCST(dblCST->text())) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        dblCST->setFocus();
        return;
    }
    // A CST typed gives the goods' origin its first digit.
    const QString origem = dblCST->text().trimmed().left(1);
    // The test for more than 0 rules out both a missing origin (-1) and the empty item (0). A CST
    // of 160 selects origin 1, and since setCurrentIndex does not emit activated, the CST is not
    // rewritten in return.
    if (!origem.isEmpty() && dblOrigem && dblOrigem->findData(origem) > 0)
        dblOrigem->setCurrentIndex(dblOrigem->findData(origem));
    if (auto aviso = ConfereBaseICMS(dblCST->text(), abaTributos->taxaEscolhida(),
                                     TaxasDoTipo(m_conexao, false), m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

} // namespace tavil::backoffice
