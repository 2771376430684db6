// What the files of the main window's menus share: the menu tree, the classes of the items' windows, the
// module uses and the small helpers.
#pragma once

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

#include "backoffice/main/consultas_principal.h"
#include "backoffice/main/criacao_principal.h"
#include "backoffice/main/product_tax_export.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/program_updates.h"
#include "backoffice/main/ui/audit_form.h"
#include "backoffice/main/ui/company_form.h"
#include "backoffice/main/ui/system_info_forms.h"
#include "backoffice/settings/ui/parametrizacoes_form.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/ui/image_button.h"
#include "platform/ui/modal_result.h"
#include "shared/document_archive/archive_service.h"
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

namespace menu_principal {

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

inline NoMenu separador(const char *nome = "", bool visivel = true)
{
    return {nome, nullptr, {}, nullptr, visivel};
}

// The menu bar, left to right. Items hidden here are shown by the first showing when they apply.
inline const std::vector<NoMenu> &barraMenus()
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
            {"Contasrecebidasepagasporconta1", "Contas recebidas e pagas por conta"},
            {"RelatrioMovimento", "Relatório Movimento (Contabilidade)"}}}}},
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
         "A&tualização",
         {{"VerificaAtualizacaoNova", "Verificar atualização de versão"},
          {"InstalaVersaoNova", "&Instalar Nova versão", {}, nullptr, true, false},
          {"CopiarArquivos", "&Copiar arquivos para atualização"},
          {"VerificaPack", "&Verifica Pack de versão Atual"}}},
        {"mnuIntegracoes",
         "&Integrações",
         {{"CadastroInteligente1", "Cadastro Inteligente", {}, nullptr, false},
          {"ExportarDados1", "Exportar Dados"},
          {"Exportararquivocomdadosdetributaodosprodutos1", "Exportar tributação dos produtos"},
          {"mnuImportarTributacaoProdutos", "Importar tributação dos produtos"},
          {"GeradordeRelatorio1", "Gerador de Relatório"},
          {"ImportarAtualizaodeEstoque1", "Importar Atualização de Estoque"},
          {"MaketPlaceQuenbar1", "MarketPlace Quenbar"},
          {"HistricodeMensagensWhatsApp1", "Histórico de Mensagens WhatsApp"},
          {"mniConsultaSPC", "Consulta SPC"},
          {"ConexoIta1", "Conexão Itaú", {}, nullptr, false}}},
        {"ModulosAdicionais1",
         "&Módulos Adicionais",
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
inline const NoMenu &popupCadastros()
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

inline const NoMenu &popupConfiguracoes()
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
inline const QHash<QString, QString> &classesDosItens()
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
        liga({"RelatrioMovimento"}, "TFormRelMovimento");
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
        liga({"mniConsultaSPC"}, "TformConsultaSPC");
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
inline const QHash<QString, UsoModulo> &usosModulos()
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
inline bool nomeArquivoSimples(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return simples.match(nome).hasMatch() && !nome.contains(QLatin1String(".."));
}

inline QString textoConta(const platform::db::Query &q)
{
    return (q.field(QStringLiteral("DESCRICAO")).asString().trimmed() + QStringLiteral(" ag.") +
            q.field(QStringLiteral("AGENCIA")).asString().trimmed() + QStringLiteral(" cta. ") +
            q.field(QStringLiteral("CONTA")).asString().trimmed())
        .trimmed();
}

} // namespace menu_principal
using namespace menu_principal;

} // namespace tavil::backoffice
