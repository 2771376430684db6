// The product form's remaining fields: the CST CF-e, CSOSN and CST IPI combos, "% MVA:" with the MVA per
// state, the service fields, the chart-of-accounts search, and the buttons of the fuel data, the reference
// unit and the GTIN look-up.
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"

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
    for (int i = 1; i < c->count(); ++i)
        if (c->itemData(i).toString().startsWith(t)) {
            c->setCurrentIndex(i);
            return;
        }
    c->addItem(t, t);
    c->setCurrentIndex(c->count() - 1);
}

QString Codigo(const QComboBox *c)
{
    return c->currentData().toString();
}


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
    const int casas = porValor ? std::max(casasPreco, 0) : 2;
    return platform::FormatFloat(QStringLiteral("0.") + QString(casas, QLatin1Char('0')),
                                 valor.rounded(casas));
}


} // namespace

void TFormCadEstoque::montaCamposExtras(QFormLayout *f, QWidget *pai)
{
    const auto cst = ListaCSTICMS(m_conexao);
    const auto csosn = ListaCSOSN(m_conexao);
    dblOrigem = ComboCodigos("dblOrigem", ListaOrigens(), pai);
    f->addRow(QStringLiteral("Origem da Mercadoria:"), dblOrigem);
    // The origin is the CST's first digit: choosing one writes it there.
    connect(dblOrigem, &QComboBox::activated, this, [this] {
        const QString t = dblCST->text().trimmed();
        if (!Codigo(dblOrigem).isEmpty() && t.size() == 3)
            dblCST->setText(Codigo(dblOrigem) + t.mid(1));
    });
    dblCSTCFe = ComboCodigos("dblCSTCFe", cst, pai);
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
    connect(cbIPI, &QComboBox::activated, this, [this] { cbIPIChange(); });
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
    fs->setRowVisible(custo, m_parametros.exibeCustoServico);
    connect(KvDBEditCustoServico, &QLineEdit::editingFinished, this,
            [this] { confereFaixa(KvDBEditCustoServico, QStringLiteral("Custo")); });
    f->addRow(pnlServico);
}

void TFormCadEstoque::montaPlanoContas(QFormLayout *f, QWidget *pai)
{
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
        if (m_pesquisandoConta || DBGridPlanoContas->hasFocus())
            return;
        PanelPlanoContaExit();
    });
    connect(DBGridPlanoContas, &QTableWidget::cellActivated, this,
            [this](int linha) { escolheConta(linha); });
    connect(DBGridPlanoContas, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < int(m_contas.size()))
            EditPlanoConta->setText(m_contas[size_t(linha)].descricao);
    });
}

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
    EditPlanoConta->setText(DescricaoPlanoConta(m_conexao, e.idCtaPla));
    DBGridPlanoContas->hide();
    dblOrigem->setEnabled(!m_somenteConsulta);
    dblCSOSN->setEnabled(m_parametros.simplesNacional && !m_somenteConsulta);
    dblCSOSNCFe->setEnabled(m_parametros.simplesNacional && !m_somenteConsulta);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("spbMVA")))
        b->setEnabled(!m_cadastro.novo() && !m_somenteConsulta);
}

void TFormCadEstoque::leCamposExtras()
{
    if (m_parametros.exibeCustoServico && m_cadastro.servicoSelecionado())
        m_cadastro.estoque.prcCusto = ValorTexto(KvDBEditCustoServico->text());
    if (!m_cadastro.itens.empty()) {
        auto &i = m_cadastro.atual();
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
        m_cadastro.ipiPorValor = porValor;
        i.cstCfe = cstCfe;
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

void TFormCadEstoque::guardaReferenciaCarregada()
{
    m_comoCarregado = m_cadastro;
    m_referenciaCarregada.clear();
    for (const auto &i : m_cadastro.itens)
        if (i.idIdentificador > 0)
            m_referenciaCarregada[i.idIdentificador] = {i.quantidadeRef, i.unidadeMedidaRef};
}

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

void TFormCadEstoque::cbIPIChange()
{
    const bool porValor = cbIPI->currentIndex() == 1;
    lblIPI->setText(porValor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    KvDBEditIPI->setText(
        TextoIPI(ValorTexto(KvDBEditIPI->text()), porValor, m_parametros.casasDecimaisPreco));
}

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
    if (mva != item.mva && item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    item.mva = mva;
    KvDBEditMVA->setText(platform::FormatFloat(QStringLiteral("0.00"), mva));
}

void TFormCadEstoque::BitBtn1Click(const std::optional<TDadosCombustivel> &dados)
{
    if (m_cadastro.itens.empty())
        return;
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
        TFCadEstoqueAdicionais dialogo(atual, item.anp, this);
        dialogo.setWindowTitle(QStringLiteral("Informações adicionais para GLP"));
        if (dialogo.exec() != QDialog::Accepted)
            return;
        novo = dialogo.dados;
    } else if (auto recusa = ValidaDadosCombustivel(*novo, item.anp == QLatin1String(kAnpGlp))) {
        shared::MostraMensagem(recusa->first, MessageKind::Warning);
        return;
    }
    item.combustivel = *novo;
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
}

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
    const bool gravada = item.idIdentificador > 0 && carregada != m_referenciaCarregada.end();
    TfmUnidadeMedidaReferencia dialogo(item, m_cadastro.estoque.prcVenda.value_or(Currency(0)),
                                       gravada ? carregada->second.first : Currency(0),
                                       gravada ? carregada->second.second : QString(), this);
    dialogo.exec();
    if (item.estado == EstadoLinha::Carregada &&
        (item.quantidadeRef != qtdAntes || item.unidadeMedidaRef != unidadeAntes))
        item.estado = EstadoLinha::Alterada;
}

void TFormCadEstoque::btnConsultaGTINClick()
{
    leTela();
    try {
        const auto r = ConsultaGTIN(
            m_conexao, m_cadastro,
            [](const QString &texto) {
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

void TFormCadEstoque::EditPlanoContaEnter()
{
    m_pesquisandoConta = true;
    const QString texto = EditPlanoConta->text().trimmed();
    m_contas = PesquisaPlanoContas(m_conexao, texto);
    {
        const QSignalBlocker b(DBGridPlanoContas);
        DBGridPlanoContas->setRowCount(int(m_contas.size()));
        for (int r = 0; r < int(m_contas.size()); ++r) {
            DBGridPlanoContas->setItem(r, 0, new QTableWidgetItem(m_contas[size_t(r)].descricao));
            DBGridPlanoContas->setItem(r, 1, new QTableWidgetItem(m_contas[size_t(r)].codConta));
        }
    }
    DBGridPlanoContas->show();
    if (auto conta = ContaExata(m_contas, texto)) {
        EditPlanoConta->setText(conta->descricao);
        m_cadastro.estoque.idCtaPla = conta->idCtaPla;
        DBGridPlanoContas->hide();
        BitBtnOK->setFocus();
    } else if (!m_contas.empty()) {
        DBGridPlanoContas->setFocus();
    }
    m_pesquisandoConta = false;
}

void TFormCadEstoque::escolheConta(int linha)
{
    if (linha < 0 || linha >= int(m_contas.size()))
        return;
    EditPlanoConta->setText(m_contas[size_t(linha)].descricao.trimmed());
    EditPlanoContaEnter();
}

void TFormCadEstoque::PanelPlanoContaExit()
{
    DBGridPlanoContas->hide();
    const auto saida =
        SaidaPlanoConta(EditPlanoConta->text(), DescricaoPlanoConta(m_conexao, m_cadastro.estoque.idCtaPla));
    if (!saida.aviso.isEmpty())
        shared::MostraMensagem(saida.aviso, MessageKind::Information);
    else if (saida.pesquisar)
        EditPlanoContaEnter();
}

} // namespace tavil::backoffice
