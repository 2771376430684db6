/*
 * Shows one sale invoice, given by iIDNFVenda, as a sheet with selectable sections or in a
 * condensed layout. Unlike a form that builds its design once, this one starts a new report on
 * each load and lays it out in ConfiguraRelatorio, since the layout depends on the loaded data and
 * the chosen sections. The choices are kept per logged-in employee: FormShow restores them and
 * closeEvent stores them.
 */
#include "backoffice/reports/commercial/ui/rel_nfvenda_ficha_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/parameters/report_options.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

// Serves both as the window's object name and as the key under which the options are saved.
// Changing it would leave the choices already stored under the old name unread.
const QString kTela = QStringLiteral("formRelNFVendaFichaFast");

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, int y)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(10, y, 300, 22);
    return c;
}

// The wait popup for the loading, closed however the loading ends.
struct Aguarde
{
    Aguarde() { shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Por favor, aguarde..."), false, false); }
    ~Aguarde() { shared::FechaAguarde(); }
};

} // namespace

// The list can take GroupBoxPrincipal1 in the initialiser because the base class, which creates
// the box, is constructed before the members.
TformRelNFVendaFichaFast::TformRelNFVendaFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao), lista(GroupBoxPrincipal1, kTela)
{
    setObjectName(kTela);
    setWindowTitle(QStringLiteral("Visualização da Nota Fiscal de Venda"));
    AmpliaCaixaFiltros(*this, 330, 250);
    lista.chklbInformacoes->setGeometry(10, 20, 310, 120);
    lista.chbxMarcarDesmarcar->setGeometry(10, 144, 300, 22);
    chkItemResumo =
        caixa(GroupBoxPrincipal1, "chkItemResumo", QStringLiteral("Resumir informações dos itens"), 170);
    chkFormataDanfe =
        caixa(GroupBoxPrincipal1, "chkFormataDanfe", QStringLiteral("Visualização Resumida"), 196);
    connect(chkFormataDanfe, &QCheckBox::toggled, this, [this] { chkFormataDanfeClick(); });
}

void TformRelNFVendaFichaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    lista.Preenche(SecoesFichaNFVenda(), Conexao());
    // Seeded with the current ticks, which stand if LeOpcaoRelatorio leaves the variables alone.
    bool resumo = chkItemResumo->isChecked(), resumida = chkFormataDanfe->isChecked();
    shared::LeOpcaoRelatorio(Conexao(), chkItemResumo->objectName(), resumo, shared::CodigoFuncionarioLogado,
                             kTela);
    shared::LeOpcaoRelatorio(Conexao(), chkFormataDanfe->objectName(), resumida,
                             shared::CodigoFuncionarioLogado, kTela);
    chkItemResumo->setChecked(resumo);
    chkFormataDanfe->setChecked(resumida);
    // setChecked emits toggled only when the state changes, so a restored value equal to the
    // current one would otherwise leave the controls out of step.
    chkFormataDanfeClick();
}

// The condensed view has a fixed content, so the section list and the item summary are closed
// while it is ticked. Their ticks are kept and return to use when it is unticked.
void TformRelNFVendaFichaFast::chkFormataDanfeClick()
{
    const bool livre = !chkFormataDanfe->isChecked();
    lista.chklbInformacoes->setEnabled(livre);
    lista.chbxMarcarDesmarcar->setEnabled(livre);
    chkItemResumo->setEnabled(livre);
}

TOpcoesFichaNFVenda TformRelNFVendaFichaFast::Opcoes() const
{
    TOpcoesFichaNFVenda o;
    o.secoes = lista.Marcados();
    o.itemResumo = chkItemResumo->isChecked();
    o.resumida = chkFormataDanfe->isChecked();
    return o;
}

void TformRelNFVendaFichaFast::CarregaConsultas()
{
    // a fresh design each time: the base's page and header, then both layouts
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    // The previous report object has just been destroyed, so nothing may hold a reference to it
    // across loads. The standard page has to be in place before the base class continues.
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    TformRelPadraoFast::CarregaConsultas();
    // Lives to the end of the method, so the popup also covers the total computed below and closes
    // if the load throws.
    Aguarde aguarde;
    // The item summary may still be ticked while disabled, so the condensed view has to override
    // it here.
    m_dados = CarregaFichaNFVenda(Conexao(), iIDNFVenda,
                                  chkItemResumo->isChecked() && !chkFormataDanfe->isChecked());
    // the invoice's total as the documents compute it
    QStringList campos = m_dados.nota->fieldNames();
    // Rebuilds the table with the total as an extra last column, unless the query already brought
    // it. The << below also extends campos itself, which is why the copy stops at size() - 1: with
    // 3 original columns campos holds 4, columns 0 to 2 are copied and the total becomes column 3.
    if (!campos.contains(QStringLiteral("VLR_TOT_NF"))) {
        auto nota =
            std::make_shared<platform::report::TableReportData>(campos << QStringLiteral("VLR_TOT_NF"));
        for (int i = 0; i < m_dados.nota->rowCount(); ++i) {
            QVariantList linha;
            for (int c = 0; c < campos.size() - 1; ++c)
                linha << m_dados.nota->value(i, c);
            linha << shared::TotalDocumento(iIDNFVenda, QStringLiteral("NFVENDA")).toDouble();
            nota->addRow(linha);
        }
        // Swapped in only after the loop, which still reads the old table.
        m_dados.nota = nota;
    }
}

// Completes the on-screen options with issuer and parameter values, then builds the layout into
// the report that CarregaConsultas created.
void TformRelNFVendaFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    TOpcoesFichaNFVenda o = Opcoes();
    o.simples = shared::EmitenteSimplesNacional();
    o.sn = shared::EmitenteOptanteSimples(Conexao());
    o.tabelaPreco =
        shared::LeParametro(Conexao(), shared::TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco()).trimmed() ==
        QLatin1String("S");
    // indexOf gives -1 when the column is absent. That case and an invoice without rows both pass
    // an empty QVariant instead of reading a cell that does not exist.
    const int c = m_dados.nota->fieldNames().indexOf(QStringLiteral("TIPO_FRETE"));
    o.fretePorConta =
        TextoFretePorConta(c < 0 || m_dados.nota->rowCount() == 0 ? QVariant() : m_dados.nota->value(0, c),
                           shared::LeParametro(Conexao(), QStringLiteral("NFE-VERSAO")));
    MontaRelatorioFichaNFVenda(*frxReportPrincipal, m_dados, o);
}

// Choices are stored on closing, whether or not a report was shown. The object names and kTela
// must match those FormShow reads with.
void TformRelNFVendaFichaFast::closeEvent(QCloseEvent *event)
{
    lista.Grava(Conexao());
    shared::GravaOpcaoRelatorio(Conexao(), chkItemResumo->objectName(), chkItemResumo->isChecked(),
                                shared::CodigoFuncionarioLogado, kTela);
    shared::GravaOpcaoRelatorio(Conexao(), chkFormataDanfe->objectName(), chkFormataDanfe->isChecked(),
                                shared::CodigoFuncionarioLogado, kTela);
    TformRelPadraoFast::closeEvent(event);
}

} // namespace tavil::backoffice
