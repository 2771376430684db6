// The module menus' own items in the browse window (quick filters, registered forms, installed actions),
// the listed rows they hand over, the clearing of every filter and the bank account in use.
#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QDebug>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>

#include "backoffice/browse/ui/filter_dialog.h"
#include "backoffice/browse/ui/menus_bancos_browse.h"
#include "backoffice/browse/ui/menus_cadastros_browse.h"
#include "backoffice/browse/ui/menus_carteiras_browse.h"
#include "backoffice/browse/ui/menus_cheques_browse.h"
#include "backoffice/browse/ui/menus_contas_browse.h"
#include "backoffice/browse/ui/menus_etiquetas_browse.h"
#include "backoffice/browse/ui/menus_notas_browse.h"
#include "backoffice/browse/ui/relatorios_cadastros_browse.h"
#include "backoffice/browse/ui/relatorios_comerciais_browse.h"
#include "backoffice/browse/ui/relatorios_contabeis_browse.h"
#include "backoffice/browse/ui/relatorios_financeiros_browse.h"
#include "backoffice/labels/epl2/epl2_values.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/legendas_colunas.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Name and description under which MenuItemContasBancariasClick stores the account in use, writing
// "0" when the user goes back to the account list.
const QString kBancoEmUso = QStringLiteral("BCO_MOV_EM_USO");
const QString kDescricaoBancoEmUso = QStringLiteral("Conta bancária em uso");

// Holds the one filter dialog shared by all browse windows. The function-local static starts as
// AbreDialogoFiltros on the first call, so a registration made during another file's static
// initialization still finds a constructed object. It returns a reference, so
// RegistraDialogoFiltroBrowse can assign through it.
DialogoFiltroBrowse &dialogoFiltro()
{
    static DialogoFiltroBrowse d = AbreDialogoFiltros;
    return d;
}

} // namespace

// Replaces the shared dialog for windows already open too, because Filtro_ChamarTela looks it up
// on each use. The previous dialog is not kept: whoever installs one temporarily has to register
// the old one again.
void RegistraDialogoFiltroBrowse(DialogoFiltroBrowse dialogo)
{
    dialogoFiltro() = std::move(dialogo);
}

// Base of the menu items added here: the action gets `nome` both as objectName, which
// HabilitaItensNomeados searches, and as its key in ItensMenu. Names must be unique within a
// window, since a second insert under the same name replaces the first action in the hash while
// both stay in the menu.
QAction *TFormBrowse::itemMenu(QMenu *menu, const char *nome, const QString &texto,
                               std::function<void()> acao)
{
    // Passing `this` as context ties the connection to the window, so the callback cannot run once
    // the window is destroyed. The menu owns the action.
    QAction *a = menu->addAction(texto, this, std::move(acao));
    a->setObjectName(QLatin1String(nome));
    ItensMenu.insert(QLatin1String(nome), a);
    return a;
}

// Builds on itemMenu for entries that just open a registered form. The form receives neither the
// listed ids nor the active filters; entries that need those go through abreFormularioProdutos.
QAction *TFormBrowse::itemRegistro(QMenu *menu, const char *nome, const QString &texto, const char *classe,
                                   const QString &modulo)
{
    // `classe` is captured as a bare pointer and read at click time, so callers must pass a string
    // literal or other static text. `modulo` is a QString and is captured by value.
    QAction *a = itemMenu(menu, nome, texto, [this, classe, modulo] {
        // The current module is changed at the click, just before the form opens, and is not
        // restored afterwards. An empty `modulo` leaves the global as it is.
        if (!modulo.isEmpty())
            shared::ModuloAtual = modulo;
        shared::AbreFormularioRegistrado(QLatin1String(classe), shared::TModoAbertura::Modal, this);
    });
    // The requirement is the same name the click opens, so the entry follows the registration of
    // that class; if the two names differed, the item could be enabled with nothing to open.
    shared::RequerFormulario(a, QLatin1String(classe));
    return a;
}

// Fills the menus according to sModulo, once per window. MenuArquivo, MenuExibir and menusEstoque
// are used without being created here, so they must exist before the call. The order of the blocks
// is the order of the entries on screen, and the rights can only be applied to named items after
// this has run.
void TFormBrowse::montaItensModulo()
{
    const auto item = [this](QMenu *menu, const char *nome, const QString &texto,
                             std::function<void()> acao) {
        return itemMenu(menu, nome, texto, std::move(acao));
    };
    // Created for every module and before any item, because the blocks below and the menu classes
    // called later add their reports to it.
    MenuRelatorios = menuBar()->addMenu(QStringLiteral("&Relatórios"));
    MenuRelatorios->setObjectName(QStringLiteral("MenuItemRelatorios"));
    // Entry that runs an installed handler by name. The outer lambda captures by reference because
    // it is used only inside this method; the inner one outlives the method, so it copies `this`
    // and the `acao` pointer, which must therefore be static text.
    const auto itemAcao = [&](QMenu *menu, const char *nome, const QString &texto, const char *acao) {
        QAction *a =
            item(menu, nome, texto, [this, acao] { ExecutaManipuladorBrowse(QLatin1String(acao), *this); });
        // The handler name serves as the requirement, so the item is tied to the same registration
        // that ExecutaManipuladorBrowse looks up at the click.
        shared::RequerFormulario(a, QLatin1String(acao));
        return a;
    };
    // SMS to the filtered customers or receivables, and the queue's history.
    if (sModulo == QLatin1String("CLIENTES") || sModulo == QLatin1String("CTASRECEBER")) {
        QMenu *sms = MenuArquivo->addMenu(QStringLiteral("Enviar SMS para:"));
        sms->setObjectName(QStringLiteral("EnviarSMSpara1"));
        // One object name with two handlers: in CLIENTES it reaches
        // EnviarSMSClientesFiltradosClick, in CTASRECEBER EnviarSMSContasFiltradasClick.
        itemAcao(sms, "TodososFiltrados1", QStringLiteral("Todos os Filtrados"),
                 sModulo == QLatin1String("CLIENTES") ? "EnviarSMSClientesFiltradosClick"
                                                      : "EnviarSMSContasFiltradasClick");
        itemRegistro(MenuArquivo, "Historicodeenvio1", QStringLiteral("Histórico de envio"),
                     "TFSMS_Historico", QString());
    }
    if (sModulo == QLatin1String("CLIENTES")) {
        itemAcao(MenuArquivo, "mniClientesContatosdoCliente", QStringLiteral("Contatos do cliente"),
                 "MenuItemContatosClienteClick");
        // The last argument makes CLIENTES the current module before the form opens; the
        // categories entry below passes an empty one and leaves the current module alone.
        itemRegistro(MenuArquivo, "MenuItemConveniodeClientes", QStringLiteral("Convênios"),
                     "TFormCadConvenios", QStringLiteral("CLIENTES"));
        itemRegistro(MenuArquivo, "CategoriasdeCliente1", QStringLiteral("Categorias de Cliente"),
                     "TFormCadCategoriaCliente", QString());
        // the letters to the current customer or to every listed one
        QMenu *mala = MenuArquivo->addMenu(QStringLiteral("Carta para mala direta"));
        mala->setObjectName(QStringLiteral("Cartaparamaladireta1"));
        itemAcao(mala, "Ematraso1", QStringLiteral("Em atraso"), "MalaDiretaAtrasoClick");
        itemAcao(mala, "Modelosdousuario1", QStringLiteral("Modelos do usuário"), "MalaDiretaModelosClick");
        // the sales of the listed customers ("Não há dados a exibir." on an empty grid)
        shared::RequerFormulario(
            item(MenuRelatorios, "mniRelResumoVendasCliente", QStringLiteral("Resumo de Vendas por Cliente"),
                 [this] {
                     // The form gets the ID_CLIENTE values of the listed rows as "identificadores"
                     // and the property bBrowseClientes set to true, which tells it which browse
                     // it came from.
                     abreResumoListados(QStringLiteral("TformRelResumoVendasClienteEstoque"),
                                        QStringLiteral("bBrowseClientes"), QStringLiteral("ID_CLIENTE"));
                 }),
            QStringLiteral("TformRelResumoVendasClienteEstoque"));
        // MenuOtica is assigned only in this branch and stays null in the other modules, so code
        // using it has to test it first.
        MenuOtica = MenuRelatorios->addMenu(QStringLiteral("Ótica"));
        MenuOtica->setObjectName(QStringLiteral("Otica1"));
        itemRegistro(MenuOtica, "Receitas1", QStringLiteral("Receitas"), "TfrmRelReceitasOtica", QString());
        itemRegistro(MenuOtica, "Agenda1", QStringLiteral("Agenda"), "TfrmAgendaOtica", QString());
        itemRegistro(MenuOtica, "Vencimentoereagenamento1", QStringLiteral("Vencimento e reagendamento"),
                     "TfrmRelReagendamentoOticaFast", QString());
    }
    if (sModulo == QLatin1String("FUNCIONARIOS")) {
        itemRegistro(MenuArquivo, "MenuItemCargosFuncionarios", QStringLiteral("Cargos"), "TFormCadCargos",
                     QStringLiteral("FUNCIONARIOS"));
        itemRegistro(MenuArquivo, "MenuItemSetoresFuncionarios", QStringLiteral("Setores"), "TFormCadSetores",
                     QStringLiteral("FUNCIONARIOS"));
        itemRegistro(MenuArquivo, "MenuItemDescrDescontosFuncionarios",
                     QStringLiteral("Descrição de Descontos"), "TFormCadDescrDescontos",
                     QStringLiteral("FUNCIONARIOS"));
    }
    if (sModulo == QLatin1String("NFVENDA")) {
        itemAcao(MenuArquivo, "DeclaracaodeConteudo1", QStringLiteral("Declaração de Conteúdo"),
                 "DeclaracaodeConteudo1Click");
        itemRegistro(MenuRelatorios, "mniRelVendasFast", QStringLiteral("Vendas (Notas Fiscais)"),
                     "TformRelVendasFast", QString());
        itemRegistro(MenuRelatorios, "mniRelVendasUFCidadeFast",
                     QStringLiteral("Vendas (Por Estado / Cidade)"), "TformRelVendasUFCidadeFast", QString());
        itemRegistro(MenuRelatorios, "mniRelVendasTributacaoFast", QStringLiteral("Vendas (Por Tributação)"),
                     "TformRelVendasTributacaoFast", QString());
        itemRegistro(MenuRelatorios, "mniRelVendasPorCFOPTotCliente",
                     QStringLiteral("Vendas (Por CFOP e totalização cliente)"),
                     "TformRelVendasPorCFOPTotCliente", QString());
        itemRegistro(MenuRelatorios, "mniRelNFVResumoVendasFast", QStringLiteral("Resumo das Vendas"),
                     "TformRelResumoVendasFast", QString());
        itemRegistro(MenuRelatorios, "mniRelNFVResumoVendasVendedor",
                     QStringLiteral("Resumo de Vendas por Vendedor"), "TformRelResumoVendasVendedor",
                     QString());
        itemRegistro(MenuRelatorios, "mniRelNFVResumoVendasSinteticoFast",
                     QStringLiteral("Resumo Sintético das Vendas"), "TformRelResumoVendasSinteticoFast",
                     QString());
    }
    if (sModulo == QLatin1String("FORNECEDORES"))
        shared::RequerFormulario(
            item(MenuRelatorios, "mniRelResumoComprasFornecedor",
                 QStringLiteral("Resumo de Compras por Fornecedor"),
                 [this] {
                     // Same path as the customers' summary, with the supplier's key column and
                     // origin flag: ID_FORNEC and bBrowseFornecedores.
                     abreResumoListados(QStringLiteral("TformRelResumoComprasFornecedorEstoque"),
                                        QStringLiteral("bBrowseFornecedores"), QStringLiteral("ID_FORNEC"));
                 }),
            QStringLiteral("TformRelResumoComprasFornecedorEstoque"));
    if (sModulo == QLatin1String("NFCOMPRA")) {
        itemRegistro(MenuArquivo, "DownloaddeXMLs1", QStringLiteral("Salvar XMLs"), "TfrmBaixaXmlCompra",
                     QString());
        itemRegistro(MenuRelatorios, "mniRelComprasFast", QStringLiteral("Compras"), "TformRelComprasFast",
                     QString());
        // every product's purchases
        shared::RequerFormulario(item(MenuRelatorios, "mniRelResumoComprasFast",
                                      QStringLiteral("Resumo das Compras"),
                                      [this] {
                                          // Calls abreFormularioProdutos directly instead of
                                          // abreResumoListados, so the report also opens when the
                                          // grid is empty. bProdutosGrid is passed as false
                                          // because the report is not limited to products in the
                                          // grid.
                                          abreFormularioProdutos(QStringLiteral("TformRelResumoComprasFast"),
                                                                 {{QStringLiteral("bProdutosGrid"), false}});
                                      }),
                                 QStringLiteral("TformRelResumoComprasFast"));
    }
    if (sModulo == QLatin1String("MOVBANCOS")) {
        // These two entries call methods of the window itself, so they carry no RequerFormulario
        // and do not depend on any registration.
        item(MenuArquivo, "MenuItemContasBancarias", QStringLiteral("Contas Bancárias"),
             [this] { MenuItemContasBancariasClick(); });
        item(MenuArquivo, "TodosLancamentos", QStringLiteral("Todos os Lançamentos"),
             [this] { TodosLancamentosClick(); });
    }
    if (sModulo == QLatin1String("CTASRECEBER")) {
        struct Exibir
        {
            const char *nome, *texto;
            // The quick filter's number, not the row's index in this table: it selects the filter
            // through NomeFiltroRapido and is what FiltroRapido may store for the employee.
            // Changing one would give a stored initial filter another meaning.
            int posicao;
        };
        // The numbers jump from 6 to 8, so they cannot be replaced by a loop counter: "Baixadas"
        // is the eighth row, with index 7, but must pass 8.
        static const Exibir itens[] = {
            {"MenuItemVencendoHojeCtasReceber", "Vencendo Hoje", 0},
            {"MenuItemTodasCtasReceber", "Todas", 1},
            {"MenuItemReceberCtasReceber", "Receber", 2},
            {"MenuItemJaRecebidasCtasReceber", "Já Recebidas", 3},
            {"MenuItemAtrasadasCtasReceber", "Atrasadas", 4},
            {"MenuItemAVencerCtasReceber", "A Vencer", 5},
            {"MenuItemEmCarenciaCtasReceber", "Em Carência", 6},
            {"MenuItemBaixadasCtasReceber", "Baixadas", 8},
        };
        MenuExibir->addSeparator();
        // The position is copied into each callback as `p`, so every item keeps its own number.
        // Clicking "A Vencer" runs FiltroRapido with the name for 5 and the position 5.
        for (const Exibir &e : itens)
            item(MenuExibir, e.nome, QString::fromUtf8(e.texto),
                 [this, p = e.posicao] { FiltroRapido(NomeFiltroRapido(sModulo, p), p); });
        // WhatsApp: the notice of the current receivable (or its customer's) and the send list of the listed
        // ones.
        itemAcao(MenuArquivo, "EnviarAvisoWhatsApp1",
                 QStringLiteral("Enviar aviso de vencimento de contas por WhatsApp"),
                 "EnviarAvisoWhatsAppClick");
        itemAcao(MenuArquivo, "GerarListaEnvioWhatsApp1",
                 QStringLiteral("Gerar lista de envio para WhatsApp"), "GerarListaEnvioWhatsAppClick");
        // collection: the desk, the e-mail notice of the listed receivables and the indicators
        itemAcao(MenuArquivo, "GerenciamentodeCobrancas1", QStringLiteral("Gerenciamento de Cobranças"),
                 "GerenciamentoCobrancaClick");
        itemAcao(MenuArquivo, "EnviarAvisoEmail1",
                 QStringLiteral("Enviar aviso de vencimento de contas por e-mail"), "EnviarAvisoEmailClick");
        itemRegistro(MenuRelatorios, "CobrancaIndicadores1", QStringLiteral("Cobrança - Indicadores"),
                     "TFormRelCobrancaIndicadores", QString());
        // the groups of receivables under one boleto, and the write-off of uncollectable receivables
        itemAcao(MenuArquivo, "AgrupamentodeContas1", QStringLiteral("Agrupamento de Contas"),
                 "AgrupamentodeContas1Click");
        itemAcao(MenuArquivo, "MenuItemBaixaCtaReceber", QStringLiteral("Baixa"),
                 "MenuItemBaixaCtaReceberClick");
        // the remittance files of the boleto wallets, the notary protest file and their reports
        itemAcao(MenuArquivo, "Gerararquivosdecobranaparatransmisso1",
                 QStringLiteral("&Gerar arquivos de cobrança para transmissão"),
                 "GerarArquivosCobrancaClick");
        itemRegistro(MenuArquivo, "GerararquivosparaCartorioExpresso1",
                     QStringLiteral("Gerar arquivos para Cartório Expresso"), "TFormCartorioArquivos",
                     QString());
        itemRegistro(MenuRelatorios, "Boletostransmitidospendentes1",
                     QStringLiteral("&Boletos transmitidos / pendentes"), "TFormRelBoletosEmitidos",
                     QString());
        itemRegistro(MenuRelatorios, "DocumentoscomQRCodePIX1", QStringLiteral("Documentos com QRCode PIX"),
                     "TformRelQRCodePIX", QString());
    }
    // the bank accounts' browse offers the remittance files of their boleto wallets too, and the PIX
    // accounts' settings after the supervisor's password
    if (sModulo == QLatin1String("BANCOS")) {
        // Same object name as the entry in CTASRECEBER. The two never meet in one window, because
        // sModulo is constant and only one of the branches runs.
        itemAcao(MenuArquivo, "Gerararquivosdecobranaparatransmisso1",
                 QStringLiteral("&Gerar arquivos de cobrança para transmissão"),
                 "GerarArquivosCobrancaClick");
        shared::RequerFormulario(
            item(MenuArquivo, "ConfiguracaoparaQRCodePIX1", QStringLiteral("Configuração para QRCode PIX"),
                 [this] {
                     // The hook is tested before the call because calling an empty std::function
                     // throws. Without a hook, or when it returns false, the settings do not open.
                     if (solicitaSupervisor && solicitaSupervisor())
                         shared::AbreFormularioRegistrado(QStringLiteral("TFConfigPixBoleto"),
                                                          shared::TModoAbertura::Modal, this);
                 }),
            QStringLiteral("TFConfigPixBoleto"));
    }
    if (sModulo == QLatin1String("FUNCIONARIOS"))
        // the audit viewer: only for whom may see the audit events, asked again on each use
        shared::RequerFormulario(
            item(MenuRelatorios, "EventosdeAuditoria1", QStringLiteral("Eventos de Auditoria"),
                 [this] {
                     // The right is read at the click rather than when the menu is built, so a
                     // change made while the window is open takes effect. Without the right the
                     // click does nothing. The connection is dereferenced here and must be set in
                     // the context.
                     if (PodeVerEventosAuditoria(*m_ctx.conexao, m_ctx.iFuncionarioLogado))
                         shared::AbreFormularioRegistrado(QStringLiteral("TFormAuditoria"),
                                                          shared::TModoAbertura::PorAbreFormulario, this);
                 }),
            QStringLiteral("TFormAuditoria"));
    // the stock module's own entries (menus_estoque_browse.cpp)
    if (sModulo == QLatin1String("ESTOQUE"))
        menusEstoque->Monta();
    // Builds the entries first and then moves the object into menusModulos, which keeps it alive
    // along with the window. The calls below are not guarded by sModulo, so Monta runs on each of
    // these classes in every module; their order decides where their entries fall among the ones
    // added here.
    const auto menusDoModulo = [this](std::unique_ptr<TMenusModuloBrowse> menus) {
        menus->Monta();
        menusModulos.push_back(std::move(menus));
    };
    // the stock, customer and sale-invoice modules' labels
    menusDoModulo(std::make_unique<TMenusEtiquetasBrowse>(*this));
    // the registration modules' own entries and reports
    menusDoModulo(std::make_unique<TMenusCadastrosBrowse>(*this));
    menusDoModulo(std::make_unique<TRelatoriosCadastrosBrowse>(*this));
    if (sModulo == QLatin1String("CTASPAGAR")) {
        MenuExibir->addSeparator();
        item(MenuExibir, "MenuItemAtrasadasEHojerCtasPagar", QStringLiteral("Atrasadas e Vencendo Hoje"),
             [this] { MenuItemAtrasadasEHojerCtasPagarClick(); });
        // the fixed payables, and the write-off of unpayable payables
        itemAcao(MenuArquivo, "mniDespesasFixas", QStringLiteral("Contas Fixas"), "mniDespesasFixasClick");
        itemAcao(MenuArquivo, "Baixarconta1", QStringLiteral("Baixa"), "Baixarconta1Click");
    }
    // the commercial and shipping-desk reports
    menusDoModulo(std::make_unique<TRelatoriosComerciaisBrowse>(*this));
    // the receivables, customer and cash reports
    menusDoModulo(std::make_unique<TRelatoriosFinanceirosBrowse>(*this));
    // the invoice modules' DANFE, entry and return entries and fixed filters, the bank accounts' and
    // movements' entries, the post-dated cheques' entries
    menusDoModulo(std::make_unique<TMenusNotasBrowse>(*this));
    menusDoModulo(std::make_unique<TMenusBancosBrowse>(*this));
    menusDoModulo(std::make_unique<TMenusChequesBrowse>(*this));
    // the receivables' and payables' entries, the wallet sub-menus
    menusDoModulo(std::make_unique<TMenusContasBrowse>(*this));
    menusDoModulo(std::make_unique<TMenusCarteirasBrowse>(*this));
    // the chart-of-accounts reports and the listings
    menusDoModulo(std::make_unique<TRelatoriosContabeisBrowse>(*this));
    // the "&Sair" items of the "Arquivo" menus
    const char *sair = ModuloEntre(sModulo, {"CLIENTES", "ESTOQUE", "FORNECEDORES"}) ? "MenuItemSairClientes"
                       : ModuloEntre(sModulo, {"BANCOS", "MOVBANCOS"})               ? "MenuItemSairBancos"
                       : ModuloEntre(sModulo, {"CHEQUESPRE", "GERADORRELATORIOS"}) ? "MenuItemSairChequesPre"
                                                                                   : nullptr;
    // Modules outside the three groups leave `sair` null and get neither the separator nor the
    // item. MOVBANCOS gets "MenuItemSairBancos" with the text "&Sair", while CHEQUESPRE gets
    // "MenuItemSairChequesPre" with "Sair", without a shortcut letter. The names are compared as
    // text, not as pointers.
    if (sair) {
        MenuArquivo->addSeparator();
        item(MenuArquivo, sair,
             QLatin1String(sair) == QLatin1String("MenuItemSairChequesPre") ? QStringLiteral("Sair")
                                                                            : QStringLiteral("&Sair"),
             [this] { close(); });
    }
}

// Guard in front of abreFormularioProdutos for reports that make no sense without rows. `origem`
// is the name of the property set to true, not a value.
void TFormBrowse::abreResumoListados(const QString &classe, const QString &origem, const QString &campoId)
{
    // The active test comes first so that a dataset that is not open is never asked whether it is
    // empty.
    if (!cdsModulo.active() || cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    abreFormularioProdutos(classe, {{origem, true}}, campoId);
}

// Collects the ids in list order. Null ids are skipped and repeated ones kept: rows with 7, null,
// 7 give the list 7, 7, so positions in the result need not match row numbers. An empty result can
// mean a closed dataset, no such column, or no row with an id.
QVariantList TFormBrowse::identificadoresListados(const QString &nomeCampo)
{
    QVariantList identificadores;
    if (cdsModulo.active()) {
        // The list is read by packets, so the rest has to be fetched before the loop; otherwise
        // only the rows already loaded would be handed over.
        cdsModulo.fetchAll();
        if (const platform::dataset::Field *campo = cdsModulo.findField(nomeCampo))
            for (int r = 0; r < cdsModulo.recordCount(); ++r) {
                const QVariant id = cdsModulo.valueAt(r, campo->index());
                if (!id.isNull())
                    identificadores.append(id.toInt());
            }
    }
    return identificadores;
}

// Shared path for reports over the listed rows: check the class, collect the ids, create the form,
// set its properties and then run it. False means that the form could not be created.
bool TFormBrowse::abreFormularioProdutos(const QString &classe, const QVariantMap &propriedades,
                                         const QString &campoId)
{
    // Checked before anything else so that a missing form does not cost the reading of the whole
    // list.
    if (!shared::FormularioInstalado(classe)) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
        return false;
    }
    const QVariantList identificadores = identificadoresListados(campoId);
    // The unique_ptr destroys the form when the method returns, although the window is passed as
    // its parent; otherwise each use would leave another form attached until the window closed.
    std::unique_ptr<QWidget> form(shared::CriaFormulario(classe, this));
    if (!form)
        return false;
    // All properties are set before exec, which blocks until the dialog closes. The caller's own
    // come last, so one that reuses the name "identificadores" or "filtrosRelatorio" wins over the
    // standard value.
    form->setProperty("identificadores", identificadores);
    form->setProperty("filtrosRelatorio", Filtro.getFiltros_Relatorios());
    for (auto it = propriedades.begin(); it != propriedades.end(); ++it)
        form->setProperty(it.key().toUtf8().constData(), it.value());
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        dialogo->exec();
    return true;
}

void TFormBrowse::Filtro_ChamarTela(bool bPermiteExcluirFiltro, int iIndice)
{
    // Falls back to a new filter (-1) when the filter options are off, the index is past the end,
    // or the filter is of the excepted type. With three filters, index 3 becomes -1 while 2 goes
    // on to the type test. The bound is tested before the type so that Filtro_TipoExceto is not
    // asked about a position past the end.
    if (!Filtro.bNovasOpcoesFiltro || iIndice >= Filtro.ListFiltros.size() ||
        Filtro.Filtro_TipoExceto(iIndice))
        iIndice = -1;
    if (dialogoFiltro())
        dialogoFiltro()(*this, bPermiteExcluirFiltro, iIndice);
    // Runs even when no dialog is installed, and repaints the grid because its look may depend on
    // the filters just edited.
    DBGridPrincipal->viewport()->update();
}

// Reloads first and then records the choice. An iFiltroInicial of -1 means the employee keeps no
// initial filter, so nothing is stored. Searches are not cleared here; callers that want that call
// LimpaPesquisaFiltros beforehand.
void TFormBrowse::FiltroRapido(const QString &nome, int posicao)
{
    Filtra(nome);
    if (Filtro.iFiltroInicial != -1)
        Filtro.GravaFiltroInicial(sModulo, posicao);
}

// Everything that narrows the list must be emptied before the final Filtra, which reloads with
// whatever is still in force.
bool TFormBrowse::LimpaFiltros()
{
    Filtro.ListWhereBrowse.clear();
    Filtro.ListFiltros.clear();
    Filtro.sUltimoFiltro.reset();
    Filtro.sWhereBrowseProcura = {};
    Filtro.sPesquisasAtivas.clear();
    Filtro.LabelPesquisas.clear();
    // The strip is told separately, since emptying LabelPesquisas changes only the filter's data.
    faixa->AjustarLabelPesquisas(QString(), false);
    // An employee who keeps an initial filter gets kFiltrosLivres stored in its place, so the
    // cleared state replaces the earlier quick filter.
    if (Filtro.iFiltroInicial != -1)
        Filtro.GravaFiltroInicial(sModulo, kFiltrosLivres);
    // The temporary filter is reset in three parts, its number, its condition and its description,
    // which have to agree with each other.
    Filtro.iFiltroTmp = kFiltrosLivres;
    Filtro.sWhereBrowseTmp = {};
    Filtro.sBrowseTempDescricao.clear();
    // The name given to Filtra depends on the module: CTASPAGAR uses "TEMPORÁRIO-TODAS as Contas",
    // for example. Modules without a fixed name use sFiltrosAtivos, read only now so that it
    // reflects the filters already cleared.
    QString nome;
    if (ModuloEntre(sModulo, {"CTASRECEBER", "CTASPAGAR"}))
        nome = QStringLiteral("TEMPORÁRIO-TODAS as Contas");
    else if (sModulo == QLatin1String("CHEQUESPRE"))
        nome = QStringLiteral("TEMPORÁRIO-TODOS os Cheques");
    else if (sModulo == QLatin1String("FUNCIONARIOS"))
        nome = QStringLiteral("TEMPORÁRIO-TODOS os Funcionários");
    else if (ModuloEntre(sModulo, {"NFVENDA", "NFCOMPRA"}))
        nome = QStringLiteral("TEMPORÁRIO-TODAS as Notas");
    else
        nome = Filtro.sFiltrosAtivos();
    return Filtra(nome);
}

// Clears the searches and applies position 0. The name is built for MOVBANCOS, the only module
// whose menu receives this entry here, while FiltroRapido stores the position under sModulo; in
// that window the two are the same.
void TFormBrowse::TodosLancamentosClick()
{
    Filtro.LimpaPesquisaFiltros();
    FiltroRapido(NomeFiltroRapido(QStringLiteral("MOVBANCOS"), 0), 0);
}

// Position 8 belongs to the module's own numbering: in CTASPAGAR it is the overdue and due today
// filter, whereas 8 in CTASRECEBER is "Baixadas". The name must therefore be built with sModulo.
void TFormBrowse::MenuItemAtrasadasEHojerCtasPagarClick()
{
    Filtro.LimpaPesquisaFiltros();
    FiltroRapido(NomeFiltroRapido(sModulo, 8), 8);
}

// Keeps the three holders of the account in step: the window's context, the filter that builds the
// list and, through the optional callback, whoever opened the window. Changing m_ctx alone would
// leave the filter on the previous account. It does not reload the list.
void TFormBrowse::defineContaEmUso(int conta, const QString &banco)
{
    m_ctx.iContaEmUso = conta;
    m_ctx.sBancoEmUso = banco;
    Filtro.DefineContaEmUso(conta, banco);
    if (m_ctx.contaEmUsoAlterada)
        m_ctx.contaEmUsoAlterada(conta, banco);
}

// The order matters: the stored parameter and the context are both set to account 0 before the
// account list opens, because the new window receives m_ctx and would otherwise start with the old
// account.
void TFormBrowse::MenuItemContasBancariasClick()
{
    shared::GravaParametro(*m_ctx.conexao, kBancoEmUso, QStringLiteral("0"), kDescricaoBancoEmUso,
                           m_ctx.iFuncionarioLogado, true);
    defineContaEmUso(0, QString());
    // When the context supplies abreModulo, opening the module is left to it, and the return
    // prevents a second window from being opened below.
    if (m_ctx.abreModulo) {
        m_ctx.abreModulo(QStringLiteral("BANCOS"));
        return;
    }
    // A top-level window passes a null area and is replaced by another top-level one; an embedded
    // window hands over its parent so that the new one takes the same place. `this` is passed as
    // the window to replace, so nothing should be done with it after the call.
    QWidget *area = isWindow() ? nullptr : parentWidget();
    AbreFormBrowse(QStringLiteral("BANCOS"), m_ctx, area, this);
}

void TFormBrowse::FormShow()
{
    abertura->Abre();
}

// Only observes focus, to remember which control the search dialog should search, and passes each
// event on to the base class without consuming it.
bool TFormBrowse::eventFilter(QObject *objeto, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    // `detalhes` is tested before its grids are touched because events can reach the filter while
    // the pages do not exist. Focus on other controls, such as a search box, leaves the last
    // choice unchanged.
    if (tipo == QEvent::FocusIn && detalhes &&
        (objeto == DBGridPrincipal || objeto == detalhes->DBGrid1 || objeto == detalhes->DBGrid2 ||
         objeto == detalhes->DBRichEditOBSERVACAO))
        sComponentePesquisa = objeto->objectName();
    return QMainWindow::eventFilter(objeto, event);
}

// Applies four rights to the items by object name. The texts must match the names given when the
// menus are built: renaming an item there without changing it here takes it out of the right's
// control with no error. No name appears in two lists, so the order of the four calls does not
// matter.
void TFormBrowse::HabilitaItensNomeados(const EstadoPermissoes &e)
{
    using shared::DefineHabilitado;
    // only the items this module's menus hold are found
    static const char *const subCadastros[] = {"MenuItemConveniodeClientes",
                                               "CategoriasdeCliente1",
                                               "MenuItemAdministradorasdeCartao",
                                               "Reajustedepreos1",
                                               "MenuItemGradeEstoque",
                                               "MenuItemGruposEstoque",
                                               "MenuItemUnidadesdemedida",
                                               "TabelasdePrecos1",
                                               "MenuItemCargosFuncionarios",
                                               "MenuItemDescrDescontosFuncionarios",
                                               "MenuItemSetoresFuncionarios",
                                               "MenuItemZerarExtras",
                                               "MenuItemDeposito",
                                               "MenuItemDepositoBonsHoje",
                                               "MenuItemDevolucao",
                                               "MenuItemEnviarParaCobranca"};
    static const char *const relatoriosVendas[] = {"mniRelVendasFast", "mniRelComissoesFast",
                                                   "mniRelNFVResumoVendasFast", "mniResumoVendasVendedor",
                                                   "mniRelNFVResumoVendasSinteticoFast"};
    static const char *const mensagens[] = {"MenuItemEmailparaClientes",
                                            "MenuItemEmailParaTodosClientes",
                                            "MenuItemSMSparaClientes",
                                            "mniRelCartaParaMalaDireta",
                                            "Eti1",
                                            "MenuItemEmailparaFornecedores",
                                            "MenuItemEmailParaTodosFornecedores",
                                            "MenuItemConfBoletoCob",
                                            "MenuItemConciliacao",
                                            "ConciliaoImportar1"};
    static const char *const consultaExtras[] = {"SubGrupos1", "Locais1", "Portador2"};
    // findChildren searches the whole tree under the window and returns every match, so a name
    // used twice is handled in both places and one absent from this module is simply passed over.
    // Items added after this call are not reached.
    const auto aplica = [this](const auto &nomes, bool permitido) {
        for (const char *nome : nomes)
            for (QObject *o : findChildren<QObject *>(QLatin1String(nome))) {
                // A sub-menu is switched through the action that represents it in its parent menu,
                // so the entry itself is greyed out and the sub-menu cannot be opened.
                if (auto *m = qobject_cast<QMenu *>(o))
                    o = m->menuAction();
                // Objects that share a listed name but are neither menus nor actions are left
                // alone.
                if (qobject_cast<QAction *>(o))
                    DefineHabilitado(o, permitido);
            }
    };
    aplica(subCadastros, e.subCadastros);
    aplica(relatoriosVendas, e.relatoriosVendas);
    aplica(mensagens, e.itensMensagens);
    aplica(consultaExtras, e.itensConsultaExtras);
}

} // namespace tavil::backoffice
