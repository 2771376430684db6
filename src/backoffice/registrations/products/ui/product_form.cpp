// The product form: the tabs made and shown over the one record, the permissions, the save with its checks,
// the clone, "Histórico", "Funções Cad. Inteligente" and closing.
#include "backoffice/registrations/products/ui/product_form.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/catalogos_produto.h"
#include "backoffice/registrations/products/product_layout.h"
#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

using platform::MessageKind;

// The order of the steps matters. The parameters are read first because the tabs are built with
// them, and the extensions come after montaTela because they add their pages to
// PageControlEstoque. The record is filled before mostraCadastro, and the permissions come last
// because they act on controls that already exist.
TFormCadEstoque::TFormCadEstoque(platform::db::Connection &conexao, int idEstoque, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadEstoque"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    m_parametros = LeParametrosProduto(conexao);
    montaTela();
    // At this point m_cadastro is still default-constructed, so an extension's maker must not read
    // product data from it. The data reach the extension through mostra.
    m_extensoes = CriaExtensoesFormProduto(*this);
    if (idEstoque > 0) {
        // The fiscal fields keep a reference to the form's record, so another product is moved
        // into the same m_cadastro object and never held in a new one.
        if (auto c = CarregaProduto(conexao, idEstoque))
            m_cadastro = std::move(*c);
    } else {
        m_cadastro = NovoProduto(conexao, m_parametros.casasDecimaisPreco, m_parametros.simplesNacional);
    }
    // The "tag" property is 0 for a product not yet stored and 1 for a stored one. A successful
    // save sets it to 1 and Clonar sets it back to 0.
    setProperty("tag", m_cadastro.novo() ? 0 : 1);
    m_tipoItemPendente = m_cadastro.novo();
    // The snapshot is taken before anything is shown or typed, so it holds the values exactly as
    // loaded.
    guardaReferenciaCarregada();
    mostraCadastro();
    aplicaPermissoes();
    instalaTeclas();
    // the form opens on the description, the field a registration starts with
    PageControlEstoque->setCurrentWidget(abaCadastro);
    if (abaCadastro->KvDBEditDescricao->isEnabled())
        abaCadastro->KvDBEditDescricao->setFocus();
}

// The callbacks given to the tabs capture only this and read the member pointers when they run.
// They may therefore name tabs and buttons that are created further down, as long as no tab calls
// them while it is being built.
void TFormCadEstoque::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    // The pages scroll inside the window (it fits a 768-pixel screen); the buttons stay below them.
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("ScrollBoxPaginas"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    PageControlEstoque = new QTabWidget(rolagem);
    PageControlEstoque->setObjectName(QStringLiteral("PageControlEstoque"));
    rolagem->setWidget(PageControlEstoque);
    raiz->addWidget(rolagem, 1);

    montaAbaCadastro();

    TAbaTributosProduto::Ligacoes tributos{ligacoesAba()};
    // The tax tab can ask for the fiscal codes typed on the first tab to be written into the
    // record without leTela reading everything.
    tributos.leCamposFiscais = [this] { abaCadastro->fiscais->le(); };
    tributos.cstNFe = [this] { return abaCadastro->dblCST->text(); };
    tributos.contaEscolhida = [this] { BitBtnOK->setFocus(); };
    abaTributos = new TAbaTributosProduto(m_conexao, m_cadastro, m_parametros, std::move(tributos));
    PageControlEstoque->addTab(abaTributos, QStringLiteral("Tributos Adicionais"));

    montaAbaGrade();

    montaAbaLocais();
    montaAbasComplementares();

    // the window as wide as its widest page: the pages scroll down, never sideways
    rolagem->setMinimumWidth(PageControlEstoque->minimumSizeHint().width() +
                             rolagem->verticalScrollBar()->sizeHint().width());
    auto *botoes = new QHBoxLayout;
    // The button pointer is taken by reference so that the member itself is set. The object name
    // makes the button reachable through findChild, as controle does.
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(btnFuncoesIMendes, "btnFuncoesIMendes", QStringLiteral("Funções Cad. Inteligente"));
    botao(BitBtnHistorico, "BitBtnHistorico", QStringLiteral("Histórico"));
    botao(btnClonar, "btnClonar", QStringLiteral("Clonar"));
    btnClonar->setToolTip(QStringLiteral("Fazer uma cópia do cadastro atual"));
    botao(BitBtnAnterior, "BitBtnAnterior", QStringLiteral("Anterior"));
    BitBtnAnterior->setToolTip(QStringLiteral("Gravar e voltar ao cadastro anterior"));
    botao(BitBtnProximo, "BitBtnProximo", QStringLiteral("Próximo"));
    BitBtnProximo->setToolTip(QStringLiteral("Gravar e mover para o próximo cadastro"));
    botao(BitBtnOK, "BitBtnOK", QStringLiteral("OK"));
    botao(BitBtnCancelar, "BitBtnCancelar", QStringLiteral("Cancelar"));
    raiz->addLayout(botoes);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(OrigemGravacao::Ok); });
    connect(BitBtnAnterior, &QPushButton::clicked, this, [this] { BitBtnOKClick(OrigemGravacao::Anterior); });
    connect(BitBtnProximo, &QPushButton::clicked, this, [this] { BitBtnOKClick(OrigemGravacao::Proximo); });
    connect(btnClonar, &QPushButton::clicked, this, [this] { Clonar(); });
    connect(BitBtnHistorico, &QPushButton::clicked, this, [this] { BitBtnHistoricoClick(); });
    connect(btnFuncoesIMendes, &QPushButton::clicked, this, [this] { btnFuncoesIMendesClick(); });
    // QDialog::reject calls the virtual done, so Cancelar also goes through the question about
    // rows that would be lost.
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    shared::DimensionaNaTela(this, PageControlEstoque->sizeHint() + QSize(40, 90));
    shared::AlargaAoConteudoAoMostrar(this, rolagem);
}

void TFormCadEstoque::montaAbaCadastro()
{
    TAbaCadastroProduto::Ligacoes ligacoes{ligacoesAba()};
    // abaTributos is still null while this tab is built, so the rate can be asked for only after
    // montaTela has made the tax tab.
    ligacoes.taxaNFe = [this] { return abaTributos->taxaEscolhida(); };
    // SemSair runs the full save with its checks but leaves the form open on the same product. The
    // tab gets true only when the product was stored.
    ligacoes.gravaProdutoNovo = [this] { return BitBtnOKClick(OrigemGravacao::SemSair); };
    // The rights are read at the moment of the call, so the tab sees what aplicaPermissoes stores
    // after the tab was built.
    ligacoes.permissoesEstoque = [this] { return permissoesEstoque; };
    ligacoes.tipoItemEscolhido = [this] { dblEST_TIPO_ITEM_SISExit(); };
    ligacoes.controleEscolhido = [this] { DBRadioGroupSerialGradeChange(); };
    ligacoes.mostraGrade = [this] { PageControlEstoque->setCurrentWidget(abaGrade); };
    abaCadastro = new TAbaCadastroProduto(m_conexao, m_cadastro, m_parametros, std::move(ligacoes));
    PageControlEstoque->addTab(abaCadastro, QStringLiteral("Cadastro"));
}

// The first tab is shown before the layout is adjusted, because the layout is worked out from its
// combos and not from the record. The extensions are shown last, over the finished layout.
void TFormCadEstoque::mostraCadastro()
{
    abaCadastro->mostra();
    abaTributos->mostra();
    BitBtnHistorico->setEnabled(!m_cadastro.novo() && !m_somenteConsulta);
    btnFuncoesIMendes->setVisible(m_parametros.consultaTributaria);
    abaGrade->mostra();
    // A product without a grid keeps the "Grade" tab visible but disabled.
    PageControlEstoque->setTabEnabled(PageControlEstoque->indexOf(abaGrade), m_cadastro.grade());
    CarregaLocais();
    mostraAbasComplementares();
    AjustaTelaPorTipoItem();
    for (auto &extensao : m_extensoes)
        extensao->mostra(m_cadastro);
}

void TFormCadEstoque::AjustaTelaPorTipoItem()
{
    // The choices come from the controls, so the layout also follows a change not yet in the
    // record. The test for an empty item list comes first because atual() needs an item.
    const auto layout = LayoutPorTipoItem(
        abaCadastro->tipoItemEscolhido(), m_cadastro.novo(), abaCadastro->gradeSerieEscolhida(), true,
        !m_cadastro.itens.empty() && m_cadastro.atual().controlaLoteVenda == QLatin1String("S"));
    abaCadastro->ajusta(layout);
    const bool tipoPendente = m_tipoItemPendente && m_cadastro.novo();
    // Tabs are recognised by their caption, so their position doesn't matter, but a renamed
    // caption falls out of these rules. Tabs with other captions, extension pages included, keep
    // their visibility. For a new product with no type chosen, abasProduto true shows "Locais"
    // while "Embalagens" stays hidden.
    for (int t = 0; t < PageControlEstoque->count(); ++t) {
        const QString aba = PageControlEstoque->tabText(t);
        if (aba == QLatin1String("Locais"))
            PageControlEstoque->setTabVisible(t, layout.abasProduto);
        else if (aba == QLatin1String("Produtos Similares") || aba == QLatin1String("Embalagens"))
            PageControlEstoque->setTabVisible(t, layout.abasProduto && !tipoPendente);
        else if (aba == QLatin1String("Lotes"))
            PageControlEstoque->setTabVisible(t, layout.abaLotes);
    }
    abaTributos->carregaTaxas(layout.servico);
    abaTributos->ajusta(layout.servico, layout.camposProduto);
}

QString TFormCadEstoque::gradeSerieEscolhida() const
{
    return abaCadastro->gradeSerieEscolhida();
}

// The extensions are asked before anything is read from the screen, so a refusal leaves the record
// untouched. Otherwise the change is made by AlteraGradeSerie on the record and the screen is
// drawn again from the result.
void TFormCadEstoque::DBRadioGroupSerialGradeChange()
{
    if (gradeSerieEscolhida() == QLatin1String("G"))
        for (auto &extensao : m_extensoes)
            if (const QString recusa = extensao->conflitoGrade(true); !recusa.isEmpty()) {
                shared::MostraMensagem(recusa, MessageKind::Information);
                // findData gives -1 when the stored mode isn't in the combo, and max turns that
                // into the first entry instead of an empty combo.
                abaCadastro->rgGradeSerie->setCurrentIndex(
                    std::max(0, abaCadastro->rgGradeSerie->findData(m_cadastro.estoque.gradeSerie)));
                abaCadastro->rgGradeSerie->setFocus();
                return;
            }
    // The choice is compared with the mode the product had: switching to serial has its own checks and may
    // zero the quantity, or go back to "Nenhum".
    const QString escolhida = gradeSerieEscolhida();
    const QString anterior = m_cadastro.estoque.gradeSerie;
    // leTela keeps the other typed values, since mostraCadastro below would overwrite them. The
    // old mode is then put back whatever leTela wrote: going from "N" to "S", the record says "N"
    // again and AlteraGradeSerie receives 'S'.
    leTela();
    m_cadastro.estoque.gradeSerie = anterior;
    InteracaoFormularioProduto interacao;
    // An empty choice counts as 'N', which also keeps at(0) from reading an empty string.
    AlteraGradeSerie(m_cadastro, escolhida.isEmpty() ? QLatin1Char('N') : escolhida.at(0), interacao);
    mostraCadastro();
    // a new product becoming a grid starts its first grid item
    if (m_cadastro.novo() && m_cadastro.grade() && !m_cadastro.itens.empty())
        abaGrade->BitBtnEst_ProdutoAlterarClick();
}

void TFormCadEstoque::dblEST_TIPO_ITEM_SISExit()
{
    const int anterior = m_cadastro.estoque.idTipoItem;
    const int tipo = abaCadastro->tipoItemEscolhido();
    const bool novo = m_cadastro.novo();
    // The rule is checked against the type the product was loaded with, not the last one picked.
    // If a product loaded as type A was changed to B and then to C, the check is A to C, while a
    // refusal puts the combo back to B.
    if (auto recusa = ConfereTrocaTipoItem(m_cadastro.carregado ? m_cadastro.carregado->idTipoItem : anterior,
                                           tipo, novo)) {
        shared::MostraMensagem(*recusa, tipo < 0 ? MessageKind::Warning : MessageKind::Information);
        // With nothing chosen (tipo below 0) the combo stays empty and only gets the focus.
        if (tipo >= 0)
            abaCadastro->dblEST_TIPO_ITEM_SIS->setCurrentIndex(
                abaCadastro->dblEST_TIPO_ITEM_SIS->findData(anterior));
        abaCadastro->dblEST_TIPO_ITEM_SIS->setFocus();
        return;
    }
    m_cadastro.estoque.idTipoItem = tipo;
    // Cleared before AjustaTelaPorTipoItem, which would otherwise keep the similar-products and
    // packaging tabs hidden.
    m_tipoItemPendente = false;
    // The typed tax values go into the record before the rate list is loaded again for the new
    // type.
    abaTributos->le();
    AjustaTelaPorTipoItem();
    abaTributos->carregaTaxas(tipo == kTipoItemServico, true);
    if (tipo == kTipoItemServico)
        abaCadastro->KvDBEditDescricao->setFocus();
}

// Only the first two tabs are read here. The save takes the locations from abaLocais itself, and
// the extensions write their fields in valida.
void TFormCadEstoque::leTela()
{
    abaCadastro->le();
    abaTributos->le();
}

void TFormCadEstoque::aplicaPermissoes()
{
    const QString p = shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 50);
    permissoesEstoque = p;
    permissoesCusto = shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 56);
    m_somenteConsulta = shared::SomenteConsulta(p);
    // No right at all in the costs module: the costs are not typed nor recalculated (employee 0 keeps them).
    if (shared::CodigoFuncionarioLogado != 0 && permissoesCusto == QLatin1String(shared::kSemAcesso)) {
        abaCadastro->KvDBEditCustoCompra->setEnabled(false);
        abaCadastro->KvDBEditCustoMedio->setEnabled(false);
        // The button is looked up by object name and may be absent, hence the null test.
        if (auto *recalcula = abaCadastro->findChild<QPushButton *>(QStringLiteral("btnCustoMedio")))
            recalcula->setEnabled(false);
    }
    if (!m_somenteConsulta)
        return;
    // findChildren goes through the whole window, so the extensions' pages are covered too, but
    // only controls that exist by now. Line edits become read-only so their text can still be
    // selected and copied; combos and check boxes have no such mode and are disabled.
    for (auto *w : findChildren<QLineEdit *>())
        w->setReadOnly(true);
    for (auto *w : findChildren<QComboBox *>())
        w->setEnabled(false);
    for (auto *w : findChildren<QCheckBox *>())
        w->setEnabled(false);
    BitBtnOK->setEnabled(false);
    BitBtnAnterior->setEnabled(false);
    BitBtnProximo->setEnabled(false);
    btnClonar->setEnabled(false);
    BitBtnHistorico->setEnabled(false);
    // These two are not line edits, so the loop above misses them.
    abaCadastro->registro->DBRichEditObservacao->setReadOnly(true);
    abaCadastro->registro->DBRichEditInfComplementar->setReadOnly(true);
}

QWidget *TFormCadEstoque::controle(const QString &nome) const
{
    // findChild with a null name matches any widget, and the focus would land on an unrelated
    // control.
    return nome.isEmpty() ? nullptr : findChild<QWidget *>(nome);
}

// The save runs in stages: screen into record, the form's checks, the extensions' checks, then the
// write. A stage that refuses returns false with the form still open and nothing written by
// GravaProduto.
bool TFormCadEstoque::BitBtnOKClick(OrigemGravacao origem)
{
    // Set before any check, so alterouProduto() stays true even when the save is refused and the
    // form is then cancelled.
    m_alterouProduto = true;
    if (m_somenteConsulta)
        return false;
    leTela();
    InteracaoFormularioProduto interacao;
    TContextoChecagemProduto ctx;
    ctx.conexao = &m_conexao;
    ctx.interacao = &interacao;
    ctx.permissoesEstoque = permissoesEstoque;
    ctx.permissoesCusto = permissoesCusto;
    ctx.casasDecimaisPreco = m_parametros.casasDecimaisPreco;
    ctx.casasDecimaisQtde = m_parametros.casasDecimaisQtde;
    ctx.simplesNacional = m_parametros.simplesNacional;
    ctx.locais = abaLocais->locais();
    for (auto &extensao : m_extensoes)
        extensao->checagem(ctx);
    // The converter is set only when the catalogue returns one for the unit; otherwise the context
    // keeps its default.
    if (const auto conversor = TCatalogosProduto(m_conexao).ConversorUnidade(m_cadastro.estoque.uniMedida))
        ctx.conversorUnidade = *conversor;
    if (auto f = ValidaCadastroProduto(m_cadastro, ctx)) {
        mostraCadastro();
        if (!f->mensagem.isEmpty())
            shared::MostraMensagem(f->mensagem, f->tipo);
        // The position in this list must match the numeric value of f->pagina. A value of 3 opens
        // "Grade", and 0 gives the empty name, for which the first loop does not run and the page
        // is found from the control.
        static const QStringList paginas{QString(), QStringLiteral("Cadastro"),
                                         QStringLiteral("Tributos Adicionais"), QStringLiteral("Grade"),
                                         QStringLiteral("Locais")};
        const QString pagina = paginas.at(int(f->pagina));
        for (int t = 0; !pagina.isEmpty() && t < PageControlEstoque->count(); ++t)
            if (PageControlEstoque->tabText(t) == pagina)
                PageControlEstoque->setCurrentIndex(t);
        if (QWidget *w = controle(f->foco); w && w->isEnabled()) {
            // the control's own page comes forward when no page was named
            for (int t = 0; pagina.isEmpty() && t < PageControlEstoque->count(); ++t)
                if (PageControlEstoque->widget(t)->isAncestorOf(w))
                    PageControlEstoque->setCurrentIndex(t);
            w->setFocus();
        }
        return false;
    }
    // Extensions run in turn and the first refusal stops the save. Those before it have already
    // written their fields into the record.
    for (auto &extensao : m_extensoes)
        if (!extensao->valida(m_cadastro))
            return false;
    TContextoGravacaoProduto gravacao;
    gravacao.conexao = &m_conexao;
    gravacao.idFuncionario = shared::CodigoFuncionarioLogado;
    gravacao.build = shared::VersaoBuildAtual();
    gravacao.origem = origem;
    gravacao.casasDecimaisPreco = m_parametros.casasDecimaisPreco;
    gravacao.casasDecimaisQtde = m_parametros.casasDecimaisQtde;
    gravacao.multiEmpresaEstoque = m_parametros.multiEmpresaEstoque;
    gravacao.consultaTributaria = m_parametros.consultaTributaria;
    gravacao.taxasIguais = m_parametros.taxasIguais;
    // This points to the snapshot from before the save, so guardaReferenciaCarregada may replace
    // it only after GravaProduto has returned.
    gravacao.comoCarregado = &m_comoCarregado;
    // The packaging and fuel step is queued ahead of the steps the extensions add.
    gravacao.etapasComplementares.push_back(EtapaEmbalagensECombustivel());
    for (auto &extensao : m_extensoes)
        extensao->etapas(gravacao);
    const auto r = GravaProduto(m_cadastro, gravacao);
    // Messages and notices are shown before the result is tested, so a failed save also tells the
    // user why.
    for (const auto &m : r.mensagens)
        shared::MostraMensagem(m.texto, m.tipo);
    for (const auto &a : r.avisosPosGravacao)
        shared::MostraMensagem(a, MessageKind::Information);
    if (!r.sucesso)
        return false;
    setProperty("tag", 1);
    if (origem == OrigemGravacao::Ok) {
        done(1);
        return true;
    }
    if ((origem == OrigemGravacao::Anterior || origem == OrigemGravacao::Proximo) && navegacao) {
        // With products 10, 20 and 30 in the list, "Próximo" on 20 loads 30. On 30 it gets 0, and
        // the form stays on the product just saved, as it does when the other one can't be loaded.
        const int outro = navegacao(m_cadastro.estoque.idEstoque, origem == OrigemGravacao::Proximo);
        if (outro > 0)
            if (auto c = CarregaProduto(m_conexao, outro))
                m_cadastro = std::move(*c);
    }
    // Whether the product was just saved or just moved to, it becomes the new point of comparison.
    guardaReferenciaCarregada();
    mostraCadastro();
    // the form holds a stored product again: moving and cloning are back
    for (QPushButton *b : {BitBtnAnterior, BitBtnProximo, btnClonar})
        b->setEnabled(!m_somenteConsulta);
    return true;
}

void TFormCadEstoque::Clonar()
{
    // Values typed but not saved go into the copy as well.
    leTela();
    if (m_cadastro.grade() &&
        shared::CaixaMensagem(QStringLiteral("Esse item possui grade. \rAo clonar esse cadastro, todos os "
                                             "cadastros da grade serão replicados.\rDeseja continuar?"),
                              QStringLiteral("Atenção"), platform::MbYesNo) != platform::AnswerYes)
        return;
    // The copy is dated by the database server's clock, not by the workstation's.
    const platform::TDateTime agora = shared::LeDataHoraServidor(&m_conexao, QChar('T'));
    m_cadastro = ClonaProduto(m_cadastro, agora.toDateTime());
    setProperty("tag", 0);
    // The buttons are disabled after this call, and the next successful save enables them again.
    // m_tipoItemPendente is left alone, so the copy of a stored product still shows "Embalagens"
    // although it is new.
    mostraCadastro();
    // a copy not yet saved: nothing to move to, to clone again or to show the history of
    for (QPushButton *b : {btnClonar, BitBtnAnterior, BitBtnProximo, BitBtnHistorico})
        b->setEnabled(false);
    shared::MostraMensagem(
        QStringLiteral("Cadastro copiado.\r\rAntes de efetuar a gravação, revise os dados, "
                       "especialmente \"Descrição\", \"Quantidade\", \"Código de "
                       "Barras\", \"Referência\" e \"Seriais\""),
        MessageKind::Information);
}

void TFormCadEstoque::guardaReferenciaCarregada()
{
    // A full copy, so later typing in m_cadastro doesn't reach it.
    m_comoCarregado = m_cadastro;
    abaCadastro->fiscais->guardaReferenciaCarregada();
}

void TFormCadEstoque::BitBtnHistoricoClick()
{
    if (m_cadastro.novo())
        return;
    TformRelMovItemFast relatorio(this, &m_conexao);
    relatorio.bHistorico = true;
    // The service's identifier is also used when there are no items, because atual() needs one.
    relatorio.iIDIdentificador = m_cadastro.servicoSelecionado() || m_cadastro.itens.empty()
                                     ? m_cadastro.servico.idIdentificador
                                     : m_cadastro.atual().idIdentificador;
    if (identificadoresDaLista)
        relatorio.identificadoresFiltrados = identificadoresDaLista();
    relatorio.exec();
}

// The inner block destroys the functions window before its parent closes. The qualified call to
// QDialog::done bypasses the override below, so the extensions are not asked about unsaved rows.
void TFormCadEstoque::btnFuncoesIMendesClick()
{
    {
        TFormFuncoesIMendes funcoes(m_conexao, this);
        funcoes.exec();
    }
    // The form closes (what was not saved is left behind).
    QDialog::done(QDialog::Rejected);
}

// Result 1 closes without questions because the save has already stored the rows. For other
// results each extension with a question is asked in turn, and the first answer other than Yes
// returns before QDialog::done, leaving the form open.
void TFormCadEstoque::done(int resultado)
{
    if (resultado != 1)
        for (auto &extensao : m_extensoes)
            if (const QString pergunta = extensao->perguntaAoFechar();
                !pergunta.isEmpty() &&
                shared::CaixaMensagem(pergunta, QStringLiteral("Atenção"),
                                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                return;
    QDialog::done(resultado);
}

} // namespace tavil::backoffice
