#include "backoffice/reports/sales/ui/rel_nfce_sat_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

namespace {

template <typename T> T *controle(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *c = new T(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, 250, 20);
    return c;
}

} // namespace

TformRelNFCeSatFast::TformRelNFCeSatFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelNFCeSatFast"));
    setWindowTitle(QStringLiteral("Relatório de vendas de NFCe/SAT"));
    AmpliaCaixaFiltros(*this, 540, 300);
    QWidget *g = GroupBoxPrincipal1;
    rbNFCE = controle<QRadioButton>(g, "rbNFCE", QStringLiteral("NFCe"), 280, 20);
    rbSAT = controle<QRadioButton>(g, "rbSAT", QStringLiteral("SAT"), 280, 42);
    rbNFCeSAT = controle<QRadioButton>(g, "rbNFCeSAT", QStringLiteral("NFCe/SAT"), 280, 64);
    rbNFCE->setChecked(true);
    auto *lblCaixa = new QLabel(QStringLiteral("Caixa:"), g);
    lblCaixa->setGeometry(280, 94, 80, 20);
    dblCaixa = new QComboBox(g);
    dblCaixa->setObjectName(QStringLiteral("dblCaixa"));
    dblCaixa->setGeometry(370, 92, 160, 24);
    auto *lblResp = new QLabel(QStringLiteral("Responsável:"), g);
    lblResp->setGeometry(280, 124, 90, 20);
    dblResponsavel = new QComboBox(g);
    dblResponsavel->setObjectName(QStringLiteral("dblResponsavel"));
    dblResponsavel->setGeometry(370, 122, 160, 24);
    chkFormasPgto =
        controle<QCheckBox>(g, "chkFormasPgto", QStringLiteral("Por formas de pagamento"), 10, 120);
    chbxTributacao = controle<QCheckBox>(g, "chbxTributacao", QStringLiteral("Por tributação"), 10, 142);
    cbCancelados =
        controle<QCheckBox>(g, "cbCancelados", QStringLiteral("Apenas documentos cancelados"), 10, 164);
    cbChaveAcesso = controle<QCheckBox>(g, "cbChaveAcesso", QStringLiteral("Por Chave de Acesso"), 10, 186);
    chbxReferencia = controle<QCheckBox>(g, "chbxReferencia", QStringLiteral("Imprimir Referência"), 10, 208);
    chbxDataAutorizacao =
        controle<QCheckBox>(g, "chbxDataAutorizacao", QStringLiteral("Por data autorização"), 10, 230);
    cbDescontos = controle<QCheckBox>(g, "cbDescontos", QStringLiteral("Descontos"), 10, 252);
    connect(chkFormasPgto, &QCheckBox::clicked, this, [this] {
        exclui(chkFormasPgto, {cbCancelados, chbxTributacao, cbChaveAcesso, cbDescontos});
    });
    connect(cbCancelados, &QCheckBox::clicked, this, [this] {
        exclui(cbCancelados, {chkFormasPgto, chbxTributacao, cbChaveAcesso, cbDescontos});
    });
    connect(chbxTributacao, &QCheckBox::clicked, this, [this] {
        exclui(chbxTributacao, {cbCancelados, chkFormasPgto, cbChaveAcesso});
    });
    connect(cbChaveAcesso, &QCheckBox::clicked, this, [this] {
        exclui(cbChaveAcesso, {chkFormasPgto, chbxTributacao, cbCancelados});
    });
    m_caixas = CaixasPdv(Conexao());
    for (const TCaixaPdv &c : m_caixas)
        dblCaixa->addItem(c.caixa);
    m_responsaveis = ResponsaveisPdv(Conexao());
    for (const TResponsavelPdv &r : m_responsaveis)
        dblResponsavel->addItem(r.nome);
}

void TformRelNFCeSatFast::exclui(QCheckBox *visao, const QList<QCheckBox *> &outras)
{
    for (QCheckBox *c : outras) {
        if (visao->isChecked())
            c->setChecked(false);
        c->setEnabled(!visao->isChecked());
    }
}

void TformRelNFCeSatFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dblCaixa->setCurrentIndex(0);
    dblResponsavel->setCurrentIndex(0);
}

TOpcoesNFCeSat TformRelNFCeSatFast::Opcoes() const
{
    TOpcoesNFCeSat o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.modelo = rbSAT->isChecked()       ? TModeloConsumidor::SAT
               : rbNFCeSAT->isChecked() ? TModeloConsumidor::NFCeSAT
                                        : TModeloConsumidor::NFCe;
    o.visao = chkFormasPgto->isChecked()    ? TVisaoNFCeSat::FormasPagamento
              : cbCancelados->isChecked()   ? TVisaoNFCeSat::Cancelados
              : chbxTributacao->isChecked() ? TVisaoNFCeSat::Tributacao
              : cbChaveAcesso->isChecked()  ? TVisaoNFCeSat::ChaveAcesso
                                            : TVisaoNFCeSat::Itens;
    if (dblCaixa->currentIndex() >= 0 && dblCaixa->currentIndex() < m_caixas.size())
        o.caixa = m_caixas[dblCaixa->currentIndex()];
    if (dblResponsavel->currentIndex() >= 0 && dblResponsavel->currentIndex() < m_responsaveis.size())
        o.responsavel = m_responsaveis[dblResponsavel->currentIndex()];
    o.porAutorizacao = chbxDataAutorizacao->isChecked();
    o.referencia = chbxReferencia->isChecked();
    o.descontos = cbDescontos->isChecked();
    return o;
}

void TformRelNFCeSatFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelNFCeSat);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaNFCeSat(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.vazio);
}

void TformRelNFCeSatFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelNFCeSat(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
