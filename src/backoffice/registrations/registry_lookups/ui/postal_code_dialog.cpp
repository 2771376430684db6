#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "fiscal/consultas/fsc_cep.h"

namespace tavil::backoffice {

TFCEP_Pesquisa::TFCEP_Pesquisa(QWidget *parent) : QDialog(parent), m_cep(std::make_unique<fiscal::TFscCEP>())
{
    setObjectName(QStringLiteral("FCEP_Pesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa de endereço através do CEP"));
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    edCEP = new QLineEdit(this);
    edCEP->setObjectName(QStringLiteral("edCEP"));
    edCEP->setInputMask(QStringLiteral("99999-999; "));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    cbxWS = new QComboBox(this);
    cbxWS->setObjectName(QStringLiteral("cbxWS"));
    cbxWS->addItems(ServicosCEP());
    cbxWS->setVisible(false);
    linha->addWidget(new QLabel(QStringLiteral("CEP:"), this));
    linha->addWidget(edCEP);
    linha->addWidget(btnPesquisar);
    linha->addStretch();
    v->addLayout(linha);
    sgEndereco = new QTableWidget(0, 7, this);
    sgEndereco->setObjectName(QStringLiteral("sgEndereco"));
    sgEndereco->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Logradouro"),
                                           QStringLiteral("Número"), QStringLiteral("Bairro"),
                                           QStringLiteral("Município"), QStringLiteral("UF"), QString()});
    sgEndereco->setColumnHidden(6, true);
    sgEndereco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgEndereco->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgEndereco->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(sgEndereco);
    btnUtilizar = new QPushButton(QStringLiteral("Utilizar"), this);
    btnUtilizar->setObjectName(QStringLiteral("btnUtilizar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnUtilizar);
    v->addLayout(botoes);
    memResposta = new QPlainTextEdit(this);
    memResposta->setObjectName(QStringLiteral("memResposta"));
    memResposta->setReadOnly(true);
    memResposta->setMaximumHeight(120);
    v->addWidget(memResposta);
    resize(640, 420);

    arquivoConfig = ArquivoConfigPesquisaCEP();
    const TServicosConsulta servicos = LeServicosConsulta();
    if (!servicos.urlViaCep.isEmpty())
        m_cep->URLViaCEP = servicos.urlViaCep;
    m_cep->ArquivoCAs = servicos.arquivoCAs;
    m_config = LeConfigPesquisaCEP(arquivoConfig);
    cbxWS->setCurrentIndex(qBound(0, m_config.modelo, cbxWS->count() - 1));

    connect(btnPesquisar, &QPushButton::clicked, this, &TFCEP_Pesquisa::btnPesquisarClick);
    connect(btnUtilizar, &QPushButton::clicked, this, &TFCEP_Pesquisa::btnUtilizarClick);
    connect(edCEP, &QLineEdit::returnPressed, btnPesquisar, [this] { btnPesquisar->setFocus(); });
    connect(sgEndereco, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0)
            ilinha_selecionada = linha + 1;
    });
}

TFCEP_Pesquisa::~TFCEP_Pesquisa() = default;

void TFCEP_Pesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (!edCEP->text().remove(QLatin1Char('-')).trimmed().isEmpty())
        btnPesquisarClick();
    edCEP->selectAll();
}

void TFCEP_Pesquisa::btnPesquisarClick()
{
    setCursor(Qt::WaitCursor);
    const TResultadoPesquisaCEP r = PesquisaCEP(*m_cep, m_config, edCEP->text());
    if (!r.linhas.empty()) {
        sgEndereco->setRowCount(0);
        for (const TLinhaCEP &l : r.linhas) {
            const int n = sgEndereco->rowCount();
            sgEndereco->insertRow(n);
            const QStringList celulas = {l.tipo, l.logradouro, l.numero, l.bairro, l.municipio, l.uf, l.ibge};
            for (int c = 0; c < celulas.size(); ++c)
                sgEndereco->setItem(n, c, new QTableWidgetItem(celulas[c]));
        }
        ilinha_selecionada = 1;
    }
    // A request clears the log; an error raised before any request is appended to what it showed.
    if (r.logNovo)
        memResposta->setPlainText(r.log.join(QLatin1Char('\n')));
    else
        memResposta->appendPlainText(r.log.join(QLatin1Char('\n')));
    if (sgEndereco->rowCount() > 0 && !r.linhas.empty() && !sgEndereco->item(0, 1)->text().isEmpty()) {
        sgEndereco->setCurrentCell(0, 1);
        sgEndereco->setFocus();
    } else {
        edCEP->setFocus();
    }
    unsetCursor();
}

QString TFCEP_Pesquisa::celula(int coluna) const
{
    const int linha = ilinha_selecionada - 1;
    if (linha < 0 || linha >= sgEndereco->rowCount() || !sgEndereco->item(linha, coluna))
        return {};
    return sgEndereco->item(linha, coluna)->text();
}

void TFCEP_Pesquisa::btnUtilizarClick()
{
    if (ilinha_selecionada > 0 && !celula(4).isEmpty())
        accept();
}

void TFCEP_Pesquisa::done(int resultado)
{
    m_config.modelo = cbxWS->currentIndex();
    GravaConfigPesquisaCEP(arquivoConfig, m_config);
    QDialog::done(resultado);
}

} // namespace tavil::backoffice
