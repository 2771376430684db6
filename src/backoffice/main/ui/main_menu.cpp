// The main window's menus and picture buttons: the menu tree, and what each item and button does.

#include "backoffice/main/ui/main_window.h"

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include "backoffice/main/product_tax_export.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/program_updates.h"
#include "backoffice/main/startup_checks.h"
#include "backoffice/main/ui/audit_form.h"
#include "backoffice/main/ui/company_form.h"
#include "backoffice/main/ui/system_info_forms.h"
#include "backoffice/settings/ui/settings_form.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/ui/image_button.h"
#include "platform/ui/modal_result.h"
#include "shared/document_archive/ui/notelio_forms.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/db/sql_writes.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/ui/certificate_warning_dialog.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

using shared::TModoAbertura;

// One node of the menu tree: an item, a sub-menu (with children) or a separator (empty name).
struct NoMenu
{
    const char *nome;
    const char *legenda;
    std::vector<NoMenu> filhos = {};
    const char *atalho = nullptr;
    bool visivel = true;
    bool habilitado = true;
};

NoMenu separador(const char *nome = "", bool visivel = true)
{
    return {nome, nullptr, {}, nullptr, visivel};
}

// The menu bar, left to right. Items hidden here are shown by the first showing when they apply.
const std::vector<NoMenu> &barraMenus()
{
    static const std::vector<NoMenu> barra{
        {"Cadastros1",
         "&Cadastros",
         {{"Clientes1", "Clientes"},
          {"Fornecedores1", "Fornecedores"},
          {"mniTransportadoras", "Transportadoras"},
          {"Estoque1", "Estoque"},
          {"TabelasdePrecos1", "Tabelas de Preços"},
          {"Funcionarios1", "Funcionários"},
          separador(),
          {"Parcelamentos1", "Parcelamentos"},
          {"FormasdePagamento1", "Formas de Pagamento"},
          {"PlanodeContas1", "Plano de Contas"},
          {"CentrodeCustos1", "Centro de Custos"},
          separador(),
          {"Promoes1", "Promoções Scanntech"}}},
        {"ComprasVendas1",
         "Compras/&Vendas",
         {{"mniCompra_Cotacao", "Cotação de Compra", {}, nullptr, false},
          {"OrdemdeCompra1", "Ordem de Compra"},
          {"NFdeCompra1", "NF de Compra"},
          separador(),
          {"DAVs1", "DAVs (Pedidos/Orçamentos)"},
          {"NFdeVenda1", "NF de Venda"},
          {"MenuConsigando", "Consignado"}}},
        {"Financeiro1",
         "&Financeiro",
         {{"Caixa1", "Caixa"},
          {"Bancos1", "Bancos"},
          {"ChequesPreDatados1", "Cheques Pré-Datados"},
          {"ContasaPagar1", "Contas a Pagar"},
          {"ContasaReceber1", "Contas a Receber"},
          {"MovimentoDiario1", "Movimento Diário"},
          {"DescontosdeFuncionarios1", "Descontos de Funcionários"},
          separador(),
          {"Relatorios1",
           "Relatórios",
           {{"RelatrioRazodeCliente1", "Relatório Razão de Cliente"},
            {"VendasDetalhadoporData1", "Vendas Detalhadas por Data"},
            {"Contasrecebidasepagasporconta1", "Contas recebidas e pagas por conta"}}}}},
        {"Configuracoes1",
         "Confi&gurações",
         {{"NotaFiscal1", "Nota Fiscal"},
          {"OperacoesICMSISS1",
           "Operações ICMS/ISS",
           {{"Naturezas1", "Naturezas"},
            {"Taxas1", "Taxas"},
            {"ConversodeCFOP", "Conversão de CFOP"},
            {"ParametrizaodeTributos1", "Parametrização de Tributos"},
            {"CadastrodeBenefcioFiscalCBenef1", "Cadastro de Benefício Fiscal (cBenef)"},
            {"IndicadordeTributao2", "Indicador de Tributação"}}},
          {"Parametros1", "Parâmetros"},
          {"Emitente1", "Emitente"},
          {"CadastrarUsuarios", "Permissões de Usuário"},
          separador(),
          {"BuscarAtualizacoes", "Buscar Atualizações"},
          {"TavilEmpresas2", "Central de Compartilhamento"},
          {"mnuNotelio", "Notelio"},
          {"Fazerbackup1", "Fazer backup"},
          separador("N15a", false),
          {"AvisodeRZPendentes1", "Bloco X", {}, nullptr, false}}},
        {"Atualizao1",
         "&Atualização",
         {{"VerificaAtualizacaoNova", "Verificar atualização de versão"},
          {"InstalaVersaoNova", "&Instalar Nova versão", {}, nullptr, true, false},
          {"CopiarArquivos", "&Copiar arquivos para atualização"},
          {"VerificaPack", "&Verifica Pack de versão Atual"}}},
        {"mnuIntegracoes",
         "Integrações",
         {{"CadastroInteligente1", "Cadastro Inteligente", {}, nullptr, false},
          {"ExportarDados1", "Exportar Dados"},
          {"Exportararquivocomdadosdetributaodosprodutos1", "Exportar tributação dos produtos"},
          {"mnuImportarTributacaoProdutos", "Importar tributação dos produtos"},
          {"GeradordeRelatorio1", "Gerador de Relatório"},
          {"ImportarAtualizaodeEstoque1", "Importar Atualização de Estoque"},
          {"MaketPlaceQuenbar1", "MarketPlace Quenbar"},
          {"HistricodeMensagensWhatsApp1", "Histórico de Mensagens WhatsApp"},
          {"ConexoIta1", "Conexão Itaú", {}, nullptr, false}}},
        {"ModulosAdicionais1",
         "Módulos Adicionais",
         {{"EmissorNFCe1", "Emissor de NFC-e"},
          {"EmissorNFe1", "Gerenciador de NF-e"},
          {"EmissordeNFSe1", "Emissor de NFS-e", {}, nullptr, false},
          {"EmissordeCTe1", "Emissor de CT-e"},
          {"EmissordeMDFe1", "Emissor de MDF-e"},
          {"EmissordeDocGerencais1", "Emissor de Doc Gerenciais"},
          {"OrdemdeServio1", "Ordem de Serviço", {}, nullptr, false},
          {"TavilBrask1", "TavilBrask", {}, nullptr, false}}},
        {"Sair1", "&Sair"},
        {"Ajuda1",
         "?",
         {{"mniBasedeconhecimento", "Suporte on-line / Base de conhecimento", {}, "F2"},
          {"Sobreoprograma1", "Sobre o programa", {}, "F8"},
          separador(),
          {"SiteQuenbar", "Site"},
          {"ermosdeUso1", "Termos de Uso"}}},
    };
    return barra;
}

// The pop-up menus of the "Cadastros" and "Configurações" buttons.
const NoMenu &popupCadastros()
{
    static const NoMenu menu{"PopupMenuCadastros",
                             "",
                             {{"PopClientes", "Clientes"},
                              {"PopFornecedores", "Fornecedores"},
                              {"PopTransportadoras", "Transportadoras"},
                              {"PopEstoque", "Estoque"},
                              {"PopTabelasdePrecos", "Tabelas de Preços"},
                              {"PopFuncionarios", "Funcionários"},
                              separador(),
                              {"PopParcelamentos", "Parcelamentos"},
                              {"FormasdePagamento2", "Formas de Pagamento"},
                              {"PopPlanodeContas", "Plano de Contas"},
                              {"CentrodeCustos2", "Centro de Custos"},
                              separador(),
                              {"PopPromocoes", "Promoções Scanntech"}}};
    return menu;
}

const NoMenu &popupConfiguracoes()
{
    static const NoMenu menu{"PopupMenuConfiguracoes",
                             "",
                             {{"PopNotaFiscal", "Nota Fiscal"},
                              {"PopOperacoesICMSISS",
                               "Operações ICMS/ISS",
                               {{"PopNaturezas", "Naturezas"},
                                {"PopTaxas", "Taxas"},
                                {"ConversodeCFOP1", "Conversão de CFOP"},
                                {"ParametrizaodeTributos2", "Parametrização de Tributos"},
                                {"PopCadastrodeBenefcioFiscal", "Cadastro de Benefício Fiscal (cBenef)"},
                                {"IndicadordeTributao1", "Indicador de Tributação"}}},
                              {"PopParametros", "Parâmetros"},
                              {"PopEmitente", "Emitente"},
                              {"PopCadastrarUsuarios", "Permissões de Usuários"},
                              separador(),
                              {"PopBuscarAtualizacoes", "Buscar Atualizações"},
                              {"PopTavilEmpresas", "Central de Compartilhamento"},
                              {"PopNotelio", "Notelio"}}};
    return menu;
}

// The form class each item opens through the registry. Module items need the browse window.
const QHash<QString, QString> &classesDosItens()
{
    static const QHash<QString, QString> tabela = [] {
        QHash<QString, QString> t;
        const auto liga = [&t](std::initializer_list<const char *> itens, const char *classe) {
            for (const char *item : itens)
                t.insert(QString::fromLatin1(item), QString::fromLatin1(classe));
        };
        liga({"Clientes1",
              "PopClientes",
              "ImageButtonClientes",
              "Fornecedores1",
              "PopFornecedores",
              "ImageButtonFornecedores",
              "mniTransportadoras",
              "PopTransportadoras",
              "Estoque1",
              "PopEstoque",
              "ImageButtonEstoque",
              "Funcionarios1",
              "PopFuncionarios",
              "NFdeCompra1",
              "ImageButtonCompras",
              "NFdeVenda1",
              "ImageButtonNFVenda",
              "Caixa1",
              "ImageButtonCaixa",
              "Bancos1",
              "ImageButtonBancos",
              "ChequesPreDatados1",
              "ImageButtonChequesPre",
              "ContasaPagar1",
              "ImageButtonCtasPagar",
              "ContasaReceber1",
              "ImageButtonCtasReceber",
              "MovimentoDiario1",
              "DescontosdeFuncionarios1"},
             "TFormBrowse");
        liga({"TabelasdePrecos1", "PopTabelasdePrecos"}, "TFormCadTabelaPreco");
        liga({"Parcelamentos1", "PopParcelamentos"}, "TFormBrowseParcelamento");
        liga({"FormasdePagamento1", "FormasdePagamento2"}, "TFativaFormaPagamento");
        liga({"PlanodeContas1", "PopPlanodeContas"}, "TFormCadPlanoContas");
        liga({"CentrodeCustos1", "CentrodeCustos2"}, "TFormCadCentroCusto");
        liga({"Promoes1", "PopPromocoes"}, "TFrmBrowsePromocoes");
        liga({"mniCompra_Cotacao"}, "TFormBrowseCotacao");
        liga({"OrdemdeCompra1"}, "TFormBrowseOrdem");
        liga({"MenuConsigando"}, "TFormConsignado");
        liga({"RelatrioRazodeCliente1"}, "TFormRelRazaoCliente");
        liga({"VendasDetalhadoporData1"}, "TfrmVendasDetalhadasPorData");
        liga({"Contasrecebidasepagasporconta1"}, "TfrmContaRecebPagCont");
        liga({"NotaFiscal1", "PopNotaFiscal"}, "TFormConfNF");
        liga({"Naturezas1", "PopNaturezas"}, "TFormCadNaturezas");
        liga({"Taxas1", "PopTaxas"}, "TFormCadTaxas");
        liga({"ConversodeCFOP", "ConversodeCFOP1"}, "TFrmBrowseCFOP");
        liga({"ParametrizaodeTributos1", "ParametrizaodeTributos2"}, "TFormParametrizacaoTributos");
        liga({"CadastrodeBenefcioFiscalCBenef1", "PopCadastrodeBenefcioFiscal"}, "TFormCadCodigoBeneficio");
        liga({"IndicadordeTributao1", "IndicadordeTributao2"}, "TFormCadIndicadoresTributacao");
        liga({"Parametros1", "PopParametros"}, "TFormParametrizacoes");
        liga({"Emitente1", "PopEmitente"}, "TFormCadEmitente");
        liga({"CadastrarUsuarios", "PopCadastrarUsuarios"}, "TFormCadastroDeUsuarios");
        liga({"TavilEmpresas2", "PopTavilEmpresas"}, "TfmConfigCentralCompartilhamento");
        liga({"mnuNotelio", "PopNotelio"}, "TfrmNotelio");
        liga({"AvisodeRZPendentes1"}, "TfrmConsultaBlocoX");
        liga({"CadastroInteligente1"}, "TFormFuncoesIMendes");
        liga({"ExportarDados1"}, "TfmExportacaoDados");
        liga({"mnuImportarTributacaoProdutos"}, "TfrmImportaTributacaoProdutos");
        liga({"GeradordeRelatorio1"}, "TfrmRelatorios");
        liga({"HistricodeMensagensWhatsApp1"}, "TformHistoricoMensagens");
        liga({"ConexoIta1"}, "TfrmConfigConexaoItau");
        liga({"Sobreoprograma1"}, "TfrmSobre");
        return t;
    }();
    return tabela;
}

// The module names that count their uses: module number and feature.
struct UsoModulo
{
    int modulo;
    int recurso;
};
const QHash<QString, UsoModulo> &usosModulos()
{
    static const QHash<QString, UsoModulo> tabela{
        {QStringLiteral("DASHBOARD"), {40, shared::trec66_Acessos_Modulo_Dashboard}},
        {QStringLiteral("CLIENTES"), {1, shared::trec67_Acessos_Modulo_Clientes}},
        {QStringLiteral("FORNECEDORES"), {2, shared::trec68_Acessos_Modulo_Fornecedores}},
        {QStringLiteral("ESTOQUE"), {3, shared::trec69_Acessos_Modulo_Estoque}},
        {QStringLiteral("PEDIDOS_VENDA"), {4, shared::trec70_Acessos_Modulo_DAV}},
        {QStringLiteral("NFVENDA"), {5, shared::trec71_Acessos_Modulo_NFVenda}},
        {QStringLiteral("NFCOMPRA"), {6, shared::trec72_Acessos_Modulo_NFCompra}},
        {QStringLiteral("CAIXA"), {19, shared::trec73_Acessos_Modulo_Caixa}},
        {QStringLiteral("BANCOS"), {8, shared::trec74_Acessos_Modulo_Bancos}},
        {QStringLiteral("CHEQUESPRE"), {25, shared::trec75_Acessos_Modulo_Cheques}},
        {QStringLiteral("CTASRECEBER"), {10, shared::trec76_Acessos_Modulo_Contas_Receber}},
        {QStringLiteral("CTASPAGAR"), {11, shared::trec77_Acessos_Modulo_Contas_Pagar}},
        {QStringLiteral("CADASTROS"), {14, shared::trec78_Acessos_Modulo_Cadastros}},
        {QStringLiteral("AJUSTES E CONFIGURAÇÕES"),
         {15, shared::trec79_Acessos_Modulo_Ajustes_Configuracoes}},
        {QStringLiteral("BACKUP"), {16, shared::trec80_Acessos_Modulo_Backup}},
    };
    return tabela;
}

// Outside programs of the maker: keys of the [PROGRAMAS] settings.
const char *const kProgramaDAV = "DAV";
const char *const kProgramaNFSe = "NFSE";
const char *const kProgramaCTe = "CTE";
const char *const kProgramaMDFe = "MDFE";
const char *const kProgramaDocGerenciais = "DOC_GERENCIAIS";
const char *const kProgramaOrdemServico = "ORDEM_SERVICO";
const char *const kProgramaRestaurante = "RESTAURANTE";
const char *const kProgramaMarketplace = "MARKETPLACE";
const char *const kProgramaConversorEstoque = "CONVERSOR_ESTOQUE";

// The file names of the system's own programs beside the back office.
const char *const kProgramaTavilCfe = "tavilcfe";
const char *const kProgramaFiscor = "fiscor";

// A file name of the settings: letters, digits, ".", "_" and "-" only (no folder, no "..").
bool nomeArquivoSimples(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return simples.match(nome).hasMatch() && !nome.contains(QLatin1String(".."));
}

QString textoConta(const platform::db::Query &q)
{
    return (q.field(QStringLiteral("DESCRICAO")).asString().trimmed() + QStringLiteral(" ag.") +
            q.field(QStringLiteral("AGENCIA")).asString().trimmed() + QStringLiteral(" cta. ") +
            q.field(QStringLiteral("CONTA")).asString().trimmed())
        .trimmed();
}

} // namespace

// --- the tree ----------------------------------------------------------------------------------------

void TForm_Principal::criaMenus()
{
    std::function<void(QMenu *, const NoMenu &)> preenche = [&](QMenu *menu, const NoMenu &no) {
        menu->setToolTipsVisible(true);
        for (const NoMenu &filho : no.filhos) {
            QAction *acao = nullptr;
            if (!filho.legenda) {
                acao = menu->addSeparator();
            } else if (!filho.filhos.empty()) {
                QMenu *sub = menu->addMenu(QString::fromUtf8(filho.legenda));
                sub->setObjectName(QString::fromLatin1(filho.nome));
                preenche(sub, filho);
                acao = sub->menuAction();
            } else {
                acao = menu->addAction(QString::fromUtf8(filho.legenda));
                if (filho.atalho)
                    acao->setShortcut(QKeySequence(QString::fromLatin1(filho.atalho)));
            }
            if (filho.nome && *filho.nome) {
                acao->setObjectName(QString::fromLatin1(filho.nome));
                m_itens.insert(acao->objectName(), acao);
            }
            acao->setVisible(filho.visivel);
            acao->setEnabled(filho.habilitado);
        }
    };
    for (const NoMenu &no : barraMenus()) {
        if (no.filhos.empty()) {
            QAction *acao = menuBar()->addAction(QString::fromUtf8(no.legenda));
            acao->setObjectName(QString::fromLatin1(no.nome));
            m_itens.insert(acao->objectName(), acao);
            continue;
        }
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(no.legenda));
        menu->setObjectName(QString::fromLatin1(no.nome));
        menu->menuAction()->setObjectName(menu->objectName());
        m_itens.insert(menu->objectName(), menu->menuAction());
        preenche(menu, no);
    }
    for (const NoMenu *no : {&popupCadastros(), &popupConfiguracoes()}) {
        auto *popup = new QMenu(this);
        popup->setObjectName(QString::fromLatin1(no->nome));
        preenche(popup, *no);
    }
    // The bank sub-menu is built when "&Financeiro" opens.
    m_menuBancos = new QMenu(this);
    m_menuBancos->setObjectName(QStringLiteral("MenuBancos"));
    // The maker's site: its address is the caption.
    const QString site = shared::LeConfiguracaoSistema().siteFabricante;
    if (!site.isEmpty())
        Item(QStringLiteral("SiteQuenbar"))->setText(site);
}

void TForm_Principal::ligaAcoes()
{
    const auto liga = [this](std::initializer_list<const char *> nomes, std::function<void()> acao) {
        for (const char *nome : nomes) {
            const QString n = QString::fromLatin1(nome);
            if (QAction *item = Item(n))
                connect(item, &QAction::triggered, this, acao);
            else if (auto *botao = Botao(n))
                botao->OnClick = acao;
        }
    };
    const auto modulo = [this](const char *nome, bool registra) {
        return [this, nome, registra] {
            DefineFormBrowse(QString::fromUtf8(nome));
            if (registra)
                RegistraAcessoModulo(QString::fromUtf8(nome));
        };
    };
    const auto forms = [this](const char *classe, TModoAbertura modo, bool semDono = false) {
        return [this, classe, modo, semDono] {
            abreFormulario(QString::fromLatin1(classe), int(modo), semDono ? nullptr : this);
        };
    };
    const auto programa = [this](const char *chave) {
        return [this, chave] {
            DefineFormBrowse(QString());
            liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
            ExecutaProgramaConfigurado(QString::fromLatin1(chave));
        };
    };

    // The menu bar's "Sair" closes the program as the window's close box does.
    liga({"Sair1"}, [this] { SairClick(); });

    // Registrations
    liga({"Clientes1", "PopClientes", "ImageButtonClientes"}, modulo("CLIENTES", true));
    const auto fornecedores = modulo("FORNECEDORES", true);
    liga({"Fornecedores1", "PopFornecedores", "ImageButtonFornecedores"}, fornecedores);
    liga({"mniTransportadoras", "PopTransportadoras"}, [fornecedores] {
        shared::MostraMensagem(QStringLiteral("Para cadastrar um transportador, cadastre um fornecedor com o "
                                              "ramo de atividade \"transportes\""),
                               platform::MessageKind::Information);
        fornecedores();
    });
    liga({"Estoque1", "PopEstoque", "ImageButtonEstoque"}, [this] { EstoqueClick(); });
    liga({"TabelasdePrecos1", "PopTabelasdePrecos"}, [this] {
        if (Habilitado(QStringLiteral("Estoque1")))
            abreFormulario(QStringLiteral("TFormCadTabelaPreco"), int(TModoAbertura::Modal), this);
    });
    liga({"Funcionarios1", "PopFuncionarios"}, modulo("FUNCIONARIOS", false));
    liga({"Parcelamentos1", "PopParcelamentos"}, [this] {
        DefineFormBrowse(QString());
        abreFormulario(QStringLiteral("TFormBrowseParcelamento"), int(TModoAbertura::PorAbreFormulario),
                       this);
    });
    liga({"FormasdePagamento1", "FormasdePagamento2"},
         forms("TFativaFormaPagamento", TModoAbertura::Modal, true));
    liga({"PlanodeContas1", "PopPlanodeContas"},
         forms("TFormCadPlanoContas", TModoAbertura::PorAbreFormulario));
    liga({"CentrodeCustos1"}, forms("TFormCadCentroCusto", TModoAbertura::PorAbreFormulario));
    liga({"CentrodeCustos2"}, forms("TFormCadCentroCusto", TModoAbertura::Modal, true));
    liga({"Promoes1", "PopPromocoes"}, [this] {
        DefineFormBrowse(QString());
        fechaDashboardVisivel();
        liberaFormulario(QStringLiteral("TFrmBrowsePromocoes"));
        abreFormulario(QStringLiteral("TFrmBrowsePromocoes"), int(TModoAbertura::PorAbreFormulario), this);
        shared::RegistraUsoRecurso(46, shared::trec143_Cadastro_Promocoes_Scantech, 1);
    });

    // Purchases and sales
    liga({"mniCompra_Cotacao"}, [this] {
        liberaFormulario(QStringLiteral("TFormBrowseCotacao"));
        abreFormulario(QStringLiteral("TFormBrowseCotacao"), int(TModoAbertura::PorAbreFormulario), this);
    });
    liga({"OrdemdeCompra1"}, [this] {
        DefineFormBrowse(QString());
        abreFormulario(QStringLiteral("TFormBrowseOrdem"), int(TModoAbertura::PorAbreFormulario), this);
    });
    liga({"NFdeCompra1", "ImageButtonCompras"}, [this] {
        if (Habilitado(QStringLiteral("ImageButtonCompras"))) {
            DefineFormBrowse(QStringLiteral("NFCOMPRA"));
            RegistraAcessoModulo(QStringLiteral("NFCOMPRA"));
        }
    });
    liga({"DAVs1", "ImageButtonDAVs"}, [this, programa] {
        programa(kProgramaDAV)();
        RegistraAcessoModulo(QStringLiteral("PEDIDOS_VENDA"));
    });
    liga({"NFdeVenda1", "ImageButtonNFVenda"}, [this] { NFdeVendaClick(); });
    liga({"MenuConsigando"}, forms("TFormConsignado", TModoAbertura::Modal));

    // Finance
    liga({"Caixa1", "ImageButtonCaixa"}, modulo("CAIXA", true));
    liga({"ImageButtonBancos"}, [this] { ImageButtonBancosClick(); });
    liga({"Bancos1"}, [this] {
        // Only without active accounts (otherwise the item holds the accounts' sub-menu).
        DefineFormBrowse(QStringLiteral("BANCOS"));
    });
    liga({"ChequesPreDatados1", "ImageButtonChequesPre"}, modulo("CHEQUESPRE", true));
    liga({"ContasaPagar1", "ImageButtonCtasPagar"}, modulo("CTASPAGAR", true));
    liga({"ContasaReceber1", "ImageButtonCtasReceber"}, modulo("CTASRECEBER", true));
    liga({"MovimentoDiario1"}, modulo("MOVDIARIO", false));
    liga({"DescontosdeFuncionarios1"}, modulo("DESCONTOS", false));
    liga({"RelatrioRazodeCliente1"}, forms("TFormRelRazaoCliente", TModoAbertura::Modal));
    liga({"VendasDetalhadoporData1"}, forms("TfrmVendasDetalhadasPorData", TModoAbertura::Modal));
    liga({"Contasrecebidasepagasporconta1"}, forms("TfrmContaRecebPagCont", TModoAbertura::Modal, true));
    connect(qobject_cast<QMenu *>(findChild<QMenu *>(QStringLiteral("Financeiro1"))), &QMenu::aboutToShow,
            this, &TForm_Principal::FinanceiroClick);

    // Settings
    liga({"NotaFiscal1", "PopNotaFiscal"}, forms("TFormConfNF", TModoAbertura::ModalRetido));
    liga({"Naturezas1", "PopNaturezas"}, forms("TFormCadNaturezas", TModoAbertura::ModalRetido));
    liga({"Taxas1", "PopTaxas"}, forms("TFormCadTaxas", TModoAbertura::ModalRetido));
    liga({"ConversodeCFOP"}, [this] {
        DefineFormBrowse(QString());
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        fechaDashboardVisivel();
        abreFormulario(QStringLiteral("TFrmBrowseCFOP"), int(TModoAbertura::Criado), nullptr);
    });
    liga({"ConversodeCFOP1"}, forms("TFrmBrowseCFOP", TModoAbertura::Criado, true));
    liga({"ParametrizaodeTributos1", "ParametrizaodeTributos2"},
         forms("TFormParametrizacaoTributos", TModoAbertura::ModalRetido));
    liga({"CadastrodeBenefcioFiscalCBenef1", "PopCadastrodeBenefcioFiscal"},
         forms("TFormCadCodigoBeneficio", TModoAbertura::Modal));
    liga({"IndicadordeTributao1", "IndicadordeTributao2"},
         forms("TFormCadIndicadoresTributacao", TModoAbertura::Modal, true));
    liga({"Parametros1", "PopParametros"}, [this] {
        // After a save the main window copies the initial-filter option and reads the parameters again.
        backoffice::AbreParametrizacoes(
            this, bBraskNovo,
            [this](bool filtrosIniciais) {
                Parametros.bFiltrosIniciais = filtrosIniciais;
                LeParametros();
            },
            [this](int servidorSMS) { Parametros.iServidorSMS = servidorSMS; });
    });
    liga({"Emitente1", "PopEmitente"}, [this] {
        abreFormulario(QStringLiteral("TFormCadEmitente"), int(TModoAbertura::Modal), this);
        // The company's values the main window keeps.
        platform::db::Query q(m_dm.SQLConnPrincipal,
                              QStringLiteral("select VEM.CNPJ, VEM.NOME_FANTA from V_EMITENTE VEM"));
        q.open();
        if (!q.eof()) {
            sCNPJEmitente = q.field(0).asString().trimmed();
            sFantasiaEmitente = q.field(1).asString().trimmed();
        }
    });
    liga({"CadastrarUsuarios", "PopCadastrarUsuarios"}, [this] {
        const QString classe = QStringLiteral("TFormCadastroDeUsuarios");
        if (!shared::FormularioInstalado(classe))
            return;
        QPointer<QWidget> &referencia = m_formularios[classe];
        shared::AbreFormulario([this, &classe] { return shared::CriaFormulario(classe, this); }, referencia,
                               this, false, Qt::WindowNoState, iFuncionarioLogado);
        if (referencia && !referencia->isVisible()) {
            delete referencia.data();
            referencia = nullptr;
        }
        HabilitarOpcoesPermitidasUsuario();
    });
    liga({"BuscarAtualizacoes", "PopBuscarAtualizacoes", "VerificaPack"},
         [this] { BuscarAtualizacoesClick(); });
    liga({"TavilEmpresas2", "PopTavilEmpresas"},
         forms("TfmConfigCentralCompartilhamento", TModoAbertura::Modal));
    liga({"mnuNotelio", "PopNotelio"}, [this] { mnuNotelioClick(); });
    liga({"AvisodeRZPendentes1"}, [this] {
        DefineFormBrowse(QString());
        fechaDashboardVisivel();
        liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
        abreFormulario(QStringLiteral("TfrmConsultaBlocoX"), int(TModoAbertura::Criado), nullptr);
    });

    // Updates
    liga({"VerificaAtualizacaoNova"},
         [this] { VerificaAtualizacaoNovaClick(Item(QStringLiteral("VerificaAtualizacaoNova"))); });
    liga({"InstalaVersaoNova"}, [this] { InstalaVersaoNovaClick(); });
    liga({"CopiarArquivos"}, [this] { CopiarArquivosClick(); });

    // Integrations
    connect(findChild<QMenu *>(QStringLiteral("mnuIntegracoes")), &QMenu::aboutToShow, this,
            &TForm_Principal::mnuIntegracoesClick);
    liga({"CadastroInteligente1"}, forms("TFormFuncoesIMendes", TModoAbertura::Modal, true));
    liga({"ExportarDados1"}, forms("TfmExportacaoDados", TModoAbertura::Modal));
    liga({"Exportararquivocomdadosdetributaodosprodutos1"},
         [this] { Exportararquivocomdadosdetributaodosprodutos1Click(); });
    liga({"mnuImportarTributacaoProdutos"},
         forms("TfrmImportaTributacaoProdutos", TModoAbertura::Modal, true));
    liga({"GeradordeRelatorio1"}, [this] {
        DefineFormBrowse(QString());
        liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        fechaDashboardVisivel();
        abreFormulario(QStringLiteral("TfrmRelatorios"), int(TModoAbertura::Modal), nullptr);
    });
    liga({"ImportarAtualizaodeEstoque1"}, [this] {
        shared::RegistraUsoRecurso(3, shared::trec138_Importar_Atualizacao_Estoque, 1);
        ExecutaProgramaConfigurado(QString::fromLatin1(kProgramaConversorEstoque), {QStringLiteral("2")});
    });
    liga({"MaketPlaceQuenbar1"}, [this] {
        ExecutaProgramaConfigurado(QString::fromLatin1(kProgramaMarketplace));
        shared::RegistraUsoRecurso(44, shared::trec127_MarketPlace, 1);
    });
    liga({"HistricodeMensagensWhatsApp1"}, forms("TformHistoricoMensagens", TModoAbertura::Modal, true));
    liga({"ConexoIta1"}, forms("TfrmConfigConexaoItau", TModoAbertura::Modal));

    // Additional modules
    const auto proprio = [this](const char *nome) {
        return [this, nome] {
            DefineFormBrowse(QString());
            liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
            // The installation's programs sit beside the running one; the program folder (which TAVIL_DIR
            // may move to a data folder) when they are not there.
            const QString aoLado =
                QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nome));
            shared::ExecutaProgramaExterno(
                QFileInfo::exists(aoLado) ? aoLado : QDir(sAtual).filePath(QString::fromLatin1(nome)), false);
        };
    };
    liga({"EmissorNFCe1"}, proprio(kProgramaTavilCfe));
    liga({"EmissorNFe1"}, proprio(kProgramaFiscor));
    liga({"EmissordeNFSe1"}, programa(kProgramaNFSe));
    liga({"EmissordeCTe1"}, programa(kProgramaCTe));
    liga({"EmissordeMDFe1"}, programa(kProgramaMDFe));
    liga({"EmissordeDocGerencais1"}, programa(kProgramaDocGerenciais));
    liga({"OrdemdeServio1"}, programa(kProgramaOrdemServico));
    liga({"TavilBrask1"}, programa(kProgramaRestaurante));

    // "?"
    liga({"mniBasedeconhecimento"}, [this] { mniBasedeconhecimentoClick(); });
    liga({"Sobreoprograma1"}, [this] { Sobreoprograma1Click(); });
    liga({"SiteQuenbar"}, [] { shared::AbreURL(shared::LeConfiguracaoSistema().siteFabricante, true); });
    liga({"ermosdeUso1"}, [] {
        shared::AbreURL(
            shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("TERMOS_USO")), true);
    });

    // Picture buttons with pop-ups
    liga({"ImageButtonCadastros"}, [this] {
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        DefineFormBrowse(QString());
        findChild<QMenu *>(QStringLiteral("PopupMenuCadastros"))->popup(QCursor::pos());
        RegistraAcessoModulo(QStringLiteral("CADASTROS"));
    });
    liga({"ImageButtonConfiguracoes"}, [this] {
        liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
        DefineFormBrowse(QString());
        fechaDashboardVisivel();
        findChild<QMenu *>(QStringLiteral("PopupMenuConfiguracoes"))->popup(QCursor::pos());
        RegistraAcessoModulo(QStringLiteral("AJUSTES E CONFIGURAÇÕES"));
    });
    liga({"ImageButtonDashboard"}, [this] { ImageButtonDashboardClick(); });
    Botao(QStringLiteral("ImageButtonNFe"))->setEnabled(false);

    // The forms of this program's own subsystem (others install theirs at start-up), on the main connection.
    const auto instalaPadrao = [](const char *classe, shared::FabricaFormulario fabrica) {
        if (!shared::FormularioInstalado(QString::fromLatin1(classe)))
            shared::RegistraFormulario(QString::fromLatin1(classe), std::move(fabrica));
    };
    instalaPadrao("TFormCadEmitente",
                  [](QWidget *dono) { return new TFormCadEmitente(*shared::ConexaoPrincipal, dono); });
    instalaPadrao("TfrmSobre", [](QWidget *dono) { return new TfrmSobre(dono); });
    instalaPadrao("TFormAuditoria", [](QWidget *dono) { return new TFormAuditoria(dono); });
    instalaPadrao("TFInformacoesSistema", [](QWidget *dono) { return new TFInformacoesSistema(dono); });
    instalaPadrao("TfrmNotelio", [](QWidget *dono) { return new shared::TfrmNotelio(dono); });
    instalaPadrao("TFormParametrizacoes",
                  [](QWidget *dono) { return new backoffice::TFormParametrizacoes(dono); });
    // a form installed (or removed) later enables (or disables) its items at once
    shared::AoMudarInstalacoes(this, [this] { DesabilitaIndisponiveis(); });
}

QString TForm_Principal::ClasseDoItem(const QString &item)
{
    return classesDosItens().value(item);
}

void TForm_Principal::DesabilitaIndisponiveis()
{
    const auto &tabela = classesDosItens();
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it) {
        if (shared::FormularioInstalado(it.value())) {
            // Installed: the state the rights gave it (enabled when the rights say nothing of it).
            const bool habilitado = m_permitidos.value(it.key(), true);
            if (QAction *item = Item(it.key())) {
                item->setEnabled(habilitado);
                item->setToolTip(QString());
            } else if (auto *botao = Botao(it.key())) {
                botao->setEnabled(habilitado);
                botao->setToolTip(QString());
            }
            continue;
        }
        if (QAction *item = Item(it.key())) {
            item->setEnabled(false);
            item->setToolTip(shared::kTextoNaoDisponivel);
        } else if (auto *botao = Botao(it.key())) {
            botao->setEnabled(false);
            botao->setToolTip(shared::kTextoNaoDisponivel);
        }
    }
    // The dashboard button needs one of the dashboards.
    if (!shared::FormularioInstalado(QStringLiteral("TfrmDashboard2020")) &&
        !shared::FormularioInstalado(QStringLiteral("TFormDashboard"))) {
        auto *botao = Botao(QStringLiteral("ImageButtonDashboard"));
        botao->setEnabled(false);
        botao->setToolTip(shared::kTextoNaoDisponivel);
    }
}

// --- forms -------------------------------------------------------------------------------------------

void TForm_Principal::abreFormulario(const QString &classe, int modo, QWidget *dono, int tag)
{
    try {
        shared::AbreFormularioRegistrado(classe, TModoAbertura(modo), dono, m_formularios[classe], tag);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

void TForm_Principal::liberaFormulario(const QString &classe)
{
    const auto it = m_formularios.find(classe);
    if (it == m_formularios.end())
        return;
    if (it.value())
        delete it.value().data();
    m_formularios.erase(it);
}

void TForm_Principal::fechaDashboardVisivel()
{
    for (const QString &classe : {QStringLiteral("TfrmDashboard2020"), QStringLiteral("TFormDashboard")})
        if (QWidget *dashboard = m_formularios.value(classe); dashboard && dashboard->isVisible())
            dashboard->close();
}

// --- modules -----------------------------------------------------------------------------------------

void TForm_Principal::EncerraServidorDashboard()
{
    // The dashboards are built in the program itself: there is no local server program to end, and the
    // program never ends processes by their name.
}

void TForm_Principal::DefineFormBrowse(const QString &M)
{
    EncerraServidorDashboard();
    if (m_formBrowse)
        delete m_formBrowse.data();
    m_formBrowse = nullptr;
    liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    // An empty name only closes the open browse window (what the other entries need).
    if (M.isEmpty())
        return;
    sModuloAtual = M;
    fechaDashboardVisivel();
    liberaFormulario(QStringLiteral("TFrmBrowsePromocoes"));
    if (!m_areaModulo->layout()) {
        auto *layout = new QVBoxLayout(m_areaModulo);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QWidget *janela = nullptr;
    try {
        janela = shared::CriaFormulario(QStringLiteral("TFormBrowse"), m_areaModulo);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    if (!janela)
        return;
    // The module area under the picture buttons holds it (the main window places no window of its own).
    janela->setWindowFlags(Qt::Widget);
    m_areaModulo->layout()->addWidget(janela);
    m_formBrowse = janela;
    janela->show();
}

void TForm_Principal::RegistraAcessoModulo(const QString &modulo)
{
    const auto it = usosModulos().constFind(modulo);
    if (it != usosModulos().constEnd())
        shared::RegistraUsoRecurso(it->modulo, it->recurso, 1);
}

void TForm_Principal::FinanceiroClick()
{
    QAction *bancos = Item(QStringLiteral("Bancos1"));
    QList<QPair<QString, int>> contas;
    QString primeira;
    int idPrimeira = 0;
    bool achou = false;
    try {
        platform::db::Query q(
            m_dm.SQLConnPrincipal,
            QStringLiteral("select * from TB_BANCO_CTA where STATUS = :STATUS order by ID_CONTA"));
        q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
        q.open();
        while (!q.eof()) {
            const QString texto = textoConta(q);
            if (primeira.isEmpty() && idPrimeira == 0) {
                primeira = texto;
                idPrimeira = q.field(QStringLiteral("ID_CONTA")).asInteger();
            }
            contas << qMakePair(texto, q.field(QStringLiteral("ID_CONTA")).asInteger());
            if (texto == sBancoEmUso) {
                achou = true;
                iContaEmUso = q.field(QStringLiteral("ID_CONTA")).asInteger();
                break;
            }
            q.next();
        }
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
        return;
    }
    m_menuBancos->clear();
    if (contas.isEmpty()) {
        // No active account: the item itself opens the accounts.
        bancos->setMenu(nullptr);
        return;
    }
    if (sBancoEmUso.isEmpty() || !achou) {
        sBancoEmUso = primeira;
        iContaEmUso = idPrimeira;
    }
    QAction *emUso = m_menuBancos->addAction(sBancoEmUso);
    emUso->setObjectName(QStringLiteral("BancoEmUso"));
    connect(emUso, &QAction::triggered, this, [this, emUso] {
        sBancoEmUso = emUso->text();
        DefineFormBrowse(QStringLiteral("MOVBANCOS"));
    });
    QAction *contasBancarias = m_menuBancos->addAction(QStringLiteral("Contas Bancárias"));
    contasBancarias->setObjectName(QStringLiteral("ContasBancarias"));
    connect(contasBancarias, &QAction::triggered, this,
            [this] { DefineFormBrowse(QStringLiteral("BANCOS")); });
    bancos->setMenu(m_menuBancos);
}

void TForm_Principal::EscolheMovimentoBancario(const QString &banco, int conta)
{
    sBancoEmUso = banco;
    iContaEmUso = conta;
    DefineFormBrowse(QStringLiteral("MOVBANCOS"));
}

void TForm_Principal::ImageButtonBancosClick()
{
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    if (property("Tag").toInt() == 1 || iContaEmUso > 0) {
        EscolheMovimentoBancario(sBancoEmUso, iContaEmUso);
        setProperty("Tag", 0);
    } else {
        DefineFormBrowse(QStringLiteral("BANCOS"));
    }
    RegistraAcessoModulo(QStringLiteral("BANCOS"));
}

void TForm_Principal::EscolheOBoleto(const QString &legenda, int carteira,
                                     platform::dataset::ClientDataSet *receber)
{
    if (!receber || !receber->active() || receber->isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta a receber selecionada."),
                               platform::MessageKind::Information);
        return;
    }
    auto &conexao = m_dm.SQLConnPrincipal;
    if (shared::LeParametro(conexao, QStringLiteral("GERAR_REGISTRO_1601")) == QLatin1String("S")) {
        platform::db::Query q(
            conexao, QStringLiteral("select coalesce(C.ID_AGENTE_FINANCEIRO, 0) as ID_AGENTE_FINANCEIRO "
                                    "from TB_BANCO_CTA C "
                                    "join TB_BANCO_CTA_CART CC on CC.ID_CONTA = C.ID_CONTA "
                                    "join TB_BANCO_CARTEIRA BC on BC.ID_CTA_CART = CC.ID_CTA_CART "
                                    "where BC.ID_CTA_CART = :CARTEIRA"));
        q.param(QStringLiteral("CARTEIRA")).setInteger(carteira);
        q.open();
        if (q.eof() || q.field(0).asInteger() == 0) {
            shared::MostraMensagem(
                QStringLiteral("O parâmetro para gerar reg. 1601 do Sped está ativado. O cadastro da conta "
                               "bancária deve possuir agente financeiro associado, verifique."),
                platform::MessageKind::Information);
            return;
        }
    }
    sBoletoEscolhido = QStringLiteral("Boleto de cobrança do ") + legenda;
    QWidget *form = shared::CriaFormulario(QStringLiteral("TFormBoletoDeCobranca"), this);
    if (!form)
        return;
    form->setWindowTitle(sBoletoEscolhido);
    form->setProperty("Tag", carteira);
    form->setProperty("conjuntoReceber", QVariant::fromValue<void *>(receber));
    if (auto *dialogo = qobject_cast<QDialog *>(form))
        dialogo->exec();
    delete form;
    if (!receber->provider())
        return;
    try {
        receber->refresh();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

void TForm_Principal::EscolheConfBoleto(const QString &legenda, int carteira)
{
    sBoletoEscolhido = QStringLiteral("Boleto de cobrança do ") + legenda;
    QWidget *form = shared::CriaFormulario(QStringLiteral("TFormConfBoletoDeCobranca"), this);
    if (!form)
        return;
    form->setWindowTitle(sBoletoEscolhido);
    form->setProperty("Tag", carteira);
    form->setProperty("incluiCarteira", true);
    form->move(form->x(), geometry().bottom());
    if (auto *dialogo = qobject_cast<QDialog *>(form))
        dialogo->exec();
    delete form;
}

void TForm_Principal::NFdeVendaClick()
{
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    auto &conexao = m_dm.SQLConnPrincipal;
    // The certificate's expiry, read by the NF-e component from its certificate: the token's (NFE-NUMSERIE)
    // or the A1 file of the advanced settings.
    const bool arquivoA1 =
        shared::LeParametro(conexao, QStringLiteral("NFE-CONF_AVANCADA")) == QLatin1String("1") &&
        shared::LeParametro(conexao, QStringLiteral("NFE-CERT-REPOSITORIO")) == QLatin1String("1");
    if (LeValidadeCertificadoNFe && shared::ExisteSerieNFeAtiva(QString(), QStringLiteral("55")) &&
        (arquivoA1 || !shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE")).isEmpty())) {
        try {
            const QDate validade = LeValidadeCertificadoNFe();
            if (validade.isValid()) {
                shared::GravaValidadeCertificado(conexao, QStringLiteral("VALIDADE_CERTIFICADO_NFE"),
                                                 validade.toString(QStringLiteral("dd/MM/yyyy")));
                shared::AvisaVencimentoCertificado(sCNPJEmitente, QStringLiteral("NF-e"), validade);
            }
        } catch (const std::exception &erro) {
            const QString texto = QString::fromUtf8(erro.what());
            QString pergunta;
            if (texto.contains(QStringLiteral("Certificado Digital não encontrado")))
                pergunta = QStringLiteral("Certificado Digital não encontrado!\rSelecionar o certificado?");
            else if (texto.contains(QStringLiteral("Certificado Digital não configurado")))
                pergunta = QStringLiteral("Certificado Digital não configurado!\rSelecionar o certificado?");
            if (!pergunta.isEmpty() &&
                shared::CaixaMensagemJanela(this, pergunta, QStringLiteral("Certificado Digital"),
                                            platform::MbYesNo | platform::MbIconQuestion) ==
                    platform::AnswerYes)
                Botao(QStringLiteral("ImageButtonConfiguracoes"))->Click();
            // a certificate that cannot be read (a wrong password, a damaged file) is told, not skipped
            if (pergunta.isEmpty())
                shared::MostraMensagem(
                    QStringLiteral("Não foi possível ler a validade do Certificado Digital "
                                   "da NF-e.\r") +
                        texto,
                    platform::MessageKind::Warning);
        }
    }
    DefineFormBrowse(QStringLiteral("NFVENDA"));
    RegistraAcessoModulo(QStringLiteral("NFVENDA"));
}

void TForm_Principal::EstoqueClick()
{
    DefineFormBrowse(QStringLiteral("ESTOQUE"));
    RegistraAcessoModulo(QStringLiteral("ESTOQUE"));
    if (sUsuario_IMendes != QLatin1String("S"))
        return;
    auto &conexao = m_dm.SQLConnPrincipal;
    const QDate ultima =
        QDate::fromString(shared::LeParametro(conexao, QStringLiteral("IMENDES_SINCRONIZAR")).trimmed(),
                          QStringLiteral("dd/MM/yyyy"));
    if (!ultima.isValid() || ultima.addDays(7) > dDataeHoraDoServidor.date())
        return;
    const QString pergunta =
        QStringLiteral("É importante sincronizar periodicamente os produtos pendentes no ") +
        QStringLiteral("Cadastro Inteligente") + QStringLiteral(". ") + QStringLiteral("\r\r") +
        QStringLiteral("Deseja verificar e executar a sincronia agora?");
    if (shared::CaixaMensagemJanela(this, pergunta, QStringLiteral("Cadastro Inteligente"),
                                    platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    QWidget *form = shared::CriaFormulario(QStringLiteral("TFormFuncoesIMendes"), nullptr);
    if (!form)
        return;
    QMetaObject::invokeMethod(form, "SincronizarPendentes", Qt::DirectConnection);
    shared::GravaParametro(
        conexao, QStringLiteral("IMENDES_SINCRONIZAR"),
        dDataeHoraDoServidor.date().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Data da última sincronização de produtos pendentes com a IMendes"));
    delete form;
}

void TForm_Principal::ImageButtonDashboardClick()
{
    bIniciou = false;
    bdeactive = false;
    liberaFormulario(QStringLiteral("TFrmBrowseCFOP"));
    DefineFormBrowse(QString());
    liberaFormulario(QStringLiteral("TFrmBrowsePromocoes"));
    liberaFormulario(QStringLiteral("TfrmConsultaBlocoX"));
    liberaFormulario(QStringLiteral("TfrmDashboard2020"));
    liberaFormulario(QStringLiteral("TFormDashboard"));
    if (!m_areaModulo->layout()) {
        auto *layout = new QVBoxLayout(m_areaModulo);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    const auto mostra = [this](const QString &classe) {
        QWidget *dashboard = nullptr;
        try {
            dashboard = shared::CriaFormulario(classe, m_areaModulo);
        } catch (const std::exception &) {
            // a dashboard that fails to open is left closed
        }
        if (!dashboard)
            return false;
        dashboard->setWindowFlags(Qt::Widget);
        m_areaModulo->layout()->addWidget(dashboard);
        m_formularios[classe] = dashboard;
        dashboard->show();
        return true;
    };
    // The HTML dashboard (also for NOVO_DASH "1": the web dashboard of the local server is not part of
    // this program); the classic one when the web engine cannot show it.
    if (!mostra(QStringLiteral("TfrmDashboard2020")))
        mostra(QStringLiteral("TFormDashboard"));
    RegistraAcessoModulo(QStringLiteral("DASHBOARD"));
}

void TForm_Principal::mnuNotelioClick()
{
    const auto aceitou = [this] {
        platform::db::Query q(m_dm.SQLConnPrincipal,
                              QStringLiteral("select first 1 NOTELIO_ACEITE from RDB$SUP"));
        q.open();
        return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
    };
    if (!aceitou() && ExibeTermosArquivo)
        ExibeTermosArquivo();
    if (!aceitou()) {
        shared::MostraMensagem(
            QStringLiteral(
                "Para utilizar o serviço Notelio é necessário aceitar os termos de uso.\r\rCaso mudar "
                "de ideia, acesse o menu Configurações -> Notelio, aceite os termos e efetue seu "
                "cadastro."),
            platform::MessageKind::Information);
        return;
    }
    abreFormulario(QStringLiteral("TfrmNotelio"), int(TModoAbertura::Modal), this);
}

void TForm_Principal::mnuIntegracoesClick()
{
    Item(QStringLiteral("CadastroInteligente1"))
        ->setVisible(shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("IMENDES")) ==
                     QLatin1String("S"));
}

bool TForm_Principal::ConexaoItauDisponivel()
{
    int revenda = 0;
    try {
        platform::db::Query q(m_dm.SQLConnPrincipal,
                              QStringLiteral("select first 1 coalesce(CLIENTEREVENDA, 0) from RDB$SUP"));
        q.open();
        revenda = q.eof() ? 0 : q.field(0).asInteger();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    if (revenda == 0)
        return true;
    return shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("HABILITA_CONEXAO_ITAU")) ==
           QLatin1String("S");
}

bool TForm_Principal::ExecutaProgramaConfigurado(const QString &chave, const QStringList &argumentos)
{
    const QString nome = shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"), chave).trimmed();
    if (!nomeArquivoSimples(nome)) {
        // Only a file name inside the program folder may be started.
        shared::MostraMensagem(
            QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(nome.isEmpty() ? chave : nome),
            platform::MessageKind::Information);
        return false;
    }
    const QString programa = QDir(sAtual).filePath(nome);
    if (argumentos.isEmpty())
        return shared::ExecutaProgramaExterno(programa, false) || QFileInfo::exists(programa);
    return shared::AbreArquivo(programa, argumentos.join(QLatin1Char(' ')), sAtual);
}

void TForm_Principal::mniBasedeconhecimentoClick()
{
    const QString portal =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("PORTAL_SUPORTE"))
            .trimmed();
    QString serial;
    try {
        platform::db::Query q(m_dm.SQLConnPrincipal, QStringLiteral("select first 1 NSE_TAVIL from RDB$SUP"));
        q.open();
        if (!q.eof())
            serial = q.field(0).asString().trimmed();
    } catch (const std::exception &) {
    }
    if (portal.isEmpty()) {
        shared::AbreURL(QString(), true); // no portal set: the maker's site
        return;
    }
    QString endereco = portal;
    if (!endereco.endsWith(QLatin1Char('/')))
        endereco += QLatin1Char('/');
    endereco += QStringLiteral("login?serial=") + QString::fromLatin1(QUrl::toPercentEncoding(serial));
    shared::AbreURL(endereco, true);
}

void TForm_Principal::Sobreoprograma1Click()
{
    abreFormulario(QStringLiteral("TfrmSobre"), int(TModoAbertura::Modal), nullptr);
}

// --- program updates ---------------------------------------------------------------------------------

void TForm_Principal::aplicaEstadoAtualizacao(bool instalaHabilitado, bool verificaHabilitado)
{
    Item(QStringLiteral("InstalaVersaoNova"))->setEnabled(instalaHabilitado);
    Item(QStringLiteral("VerificaAtualizacaoNova"))->setEnabled(verificaHabilitado);
    // An update announced and not downloaded yet: the updates menu shows the update picture.
    if (!instalaHabilitado && sResponseApi.startsWith(QLatin1Char('1'))) {
        shared::TFormImagens imagens;
        Item(QStringLiteral("Atualizao1"))->setIcon(QIcon(imagens.Imagem(QStringLiteral("ImageAtualiza1"))));
    }
}

void TForm_Principal::VerificaAtualizacaoNovaClick(QObject *sender)
{
    const bool pedido = sender && sender == Item(QStringLiteral("VerificaAtualizacaoNova"));
    const std::optional<QString> resposta =
        ConsultaAtualizacao(EnderecoServicoAtualizacao(), sCNPJEmitente, OpcoesHttpAtualizacao);
    if (!resposta)
        return;
    sResponseApi = *resposta;
    const QString pacote = PacoteDaResposta(sResponseApi);
    const QString pastaAtualizacao = PastaAtualizacao(sAtual);
    const bool baixado = !pacote.isEmpty() && QFileInfo(QDir(pastaAtualizacao).filePath(pacote)).isFile();
    if (sender == this) {
        // The daily check of the start-up: only the two items follow the answer.
        aplicaEstadoAtualizacao(baixado, !baixado);
        return;
    }
    const QChar primeiro = sResponseApi.isEmpty() ? QChar() : sResponseApi.at(0);
    if (primeiro == QLatin1Char('0')) {
        if (pedido)
            shared::MostraMensagem(QStringLiteral("Versão instalada é a atual."),
                                   platform::MessageKind::Information);
        return;
    }
    if (primeiro == QLatin1Char('2')) {
        Item(QStringLiteral("InstalaVersaoNova"))->setEnabled(false);
        if (pedido)
            shared::MostraMensagem(QStringLiteral("Atualização não disponível."),
                                   platform::MessageKind::Information);
        return;
    }
    if (!pedido)
        return;
    if (baixado) {
        aplicaEstadoAtualizacao(true, false);
        InstalaVersaoNovaClick();
        return;
    }
    aplicaEstadoAtualizacao(false, true);
    if (pacote.isEmpty())
        return; // an answer without a usable package name: nothing to download
    shared::MostraMensagem(
        QStringLiteral("Sistema com Atualização Disponível.\rApós concluído o download, clique no "
                       "Menu Atualização e escolha a opção: ") +
            Item(QStringLiteral("InstalaVersaoNova"))->text().mid(1, 30),
        platform::MessageKind::Information);
    QString build;
    QString idCidade;
    try {
        platform::db::Query sup(m_dm.SQLConnPrincipal,
                                QStringLiteral("select first 1 BUILD_BD from RDB$SUP"));
        sup.open();
        build = sup.eof() ? QString() : sup.field(0).asString().trimmed();
        platform::db::Query emitente(m_dm.SQLConnPrincipal,
                                     QStringLiteral("select first 1 ID_CIDADE from V_EMITENTE"));
        emitente.open();
        idCidade = emitente.eof() ? QString() : emitente.field(0).asString().trimmed();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    shared::ChamaAtualizador(sAtual, pacote, build, sVersaoExe, shared::UFDaCidade(idCidade),
                             QStringLiteral("1"), false);
}

void TForm_Principal::InstalaVersaoNovaClick()
{
    const QString pacote = PacoteDaResposta(sResponseApi);
    if (shared::CaixaMensagemJanela(
            this,
            QStringLiteral("Já existe o arquivo da nova versão baixado em seu computador.\r"
                           "Iniciar a instalação?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    if (pacote.isEmpty())
        return;
    // The installation is the update client's, started only when it may be trusted.
    const QString programa = QDir(sAtual).filePath(shared::ProgramaAtualizador());
    if (!shared::ArquivoInstalacaoConfiavel(programa, sAtual, true)) {
        shared::MostraMensagem(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(programa),
                               platform::MessageKind::Information);
        return;
    }
    shared::lancadorDesktop().iniciaPrograma(programa, {pacote}, sAtual);
}

void TForm_Principal::CopiarArquivosClick()
{
    VerificaAtualizacaoNovaClick(Item(QStringLiteral("CopiarArquivos")));
    const QString pacote = PacoteDaResposta(sResponseApi);
    const QDir pasta(PastaAtualizacao(sAtual));
    QString origem;
    if (!pacote.isEmpty() && QFileInfo(pasta.filePath(pacote)).isFile())
        origem = pasta.filePath(pacote);
    else if (!pacote.isEmpty() && QFileInfo(pasta.filePath(QStringLiteral("__") + pacote)).isFile())
        origem = pasta.filePath(QStringLiteral("__") + pacote);
    if (origem.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Arquivos para atualização não encontrados!\rCaso precise realizar a "
                           "instalação em outros computadores, efetue o download no site ou o "
                           "CD de instalação"),
            platform::MessageKind::Information);
        return;
    }
    const QString sugerido = sResponseApi.mid(2, 11) + QStringLiteral(".exe");
    const QString destino =
        EscolheArquivoCopia
            ? EscolheArquivoCopia(sugerido)
            : QFileDialog::getSaveFileName(this, QString(), sugerido, QStringLiteral("Aplicativo (*.exe)"));
    if (destino.isEmpty())
        return;
    if (QFile::exists(destino))
        QFile::remove(destino);
    if (!QFile::copy(origem, destino))
        shared::MostraMensagem(QStringLiteral("Não foi possível copiar o arquivo para ") + destino,
                               platform::MessageKind::Error);
}

void TForm_Principal::BuscarAtualizacoesClick()
{
    if (shared::CaixaMensagemJanela(
            this,
            QStringLiteral("É necessário fechar o sistema para procurar atualizações.\r"
                           "Encerrar o sistema?"),
            QStringLiteral("Buscar atualizações"),
            platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    try {
        platform::db::Query q(m_dm.SQLConnPrincipal,
                              QStringLiteral("update RDB$SUP set DT_ULTATU = CURRENT_DATE - 1"));
        q.execute();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
        return;
    }
    const QString programa = shared::ExecutavelPrograma();
    if (!shared::lancadorDesktop().iniciaPrograma(programa, {}, sAtual))
        return;
    if (EncerraProcesso)
        EncerraProcesso(0);
    else
        std::exit(0);
}

// --- product tax export ----------------------------------------------------------------------------

void TForm_Principal::Exportararquivocomdadosdetributaodosprodutos1Click()
{
    const QString arquivo = EscolheArquivoTributacao
                                ? EscolheArquivoTributacao(sAtual)
                                : QFileDialog::getSaveFileName(
                                      this, QString(), QDir(sAtual).filePath(QStringLiteral("Estoque.csv")),
                                      QStringLiteral("Arquivo (*.csv)"));
    if (arquivo.isEmpty())
        return;
    const QString comExtensao =
        QFileInfo(arquivo).suffix().isEmpty() ? arquivo + QStringLiteral(".csv") : arquivo;
    try {
        ExportaTributacaoProdutos(m_dm.SQLConnPrincipal, comExtensao);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Erro ao gerar o arquivo."), platform::MessageKind::Error);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Arquivo gerado com sucesso."), platform::MessageKind::Information);
    shared::RegistraUsoRecurso(3, shared::trec126_Exportacao_Tributos, 1);
}

} // namespace tavil::backoffice
