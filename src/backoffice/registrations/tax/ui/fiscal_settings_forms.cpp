#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "backoffice/registrations/tax/consultas_tributos.h"

#include <QApplication>
#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/tax/bloco_x.h"
#include "platform/core/convert_error.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

using platform::MessageKind;

// --- tax rules of imported products -----------------------------------------------------------------------

TFormParametrizacaoTributos::TFormParametrizacaoTributos(QWidget *parent)
    : TFPadraoFormGeral(parent), cdsConfiguracao(this, QStringLiteral("dbgConfiguracao"))
{
    setWindowTitle(QStringLiteral("Parametrização de Tributos"));
    auto *layout = new QVBoxLayout(Conteudo());
    layout->addWidget(
        new QLabel(QStringLiteral("Parametrização para produtos novos cadastrados na importação do XML da "
                                  "nota fiscal de entrada. Consulte seu contador para correto "
                                  "preenchimento."),
                   Conteudo()));
    lblImendes = new QLabel(
        QStringLiteral("* A parametrização dos tributos não será aplicada para usuários do Cadastro "
                       "Inteligente"),
        Conteudo());
    lblImendes->setObjectName(QStringLiteral("lblImendes"));
    layout->addWidget(lblImendes);
    cdsConfiguracao.grade->setParent(Conteudo());
    layout->addWidget(cdsConfiguracao.grade, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluir = NovoBotao(Conteudo(), botoes, "btnIncluir", "Incluir");
    btnAlterar = NovoBotao(Conteudo(), botoes, "btnAlterar", "Alterar");
    btnExcluir = NovoBotao(Conteudo(), botoes, "btnExcluir", "Excluir");
    botoes->addStretch();
    layout->addLayout(botoes);

    pnlEdicao = new QWidget(Conteudo());
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    auto *edicao = new QGridLayout(pnlEdicao);
    auto grupo = [this, edicao](const char *titulo, int linha, int coluna) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), pnlEdicao);
        edicao->addWidget(g, linha, coluna);
        return new QFormLayout(g);
    };
    auto *entrada = grupo("Códigos XML de entrada", 0, 0);
    cbCFOP = NovoCombo(pnlEdicao, entrada, "cbCFOP", "CFOP:");
    cbCST = NovoCombo(pnlEdicao, entrada, "cbCST", "CST:");
    cbCSOSN = NovoCombo(pnlEdicao, entrada, "cbCSOSN", "CSOSN:");
    edtTAXA_ICMS = NovoEdit(pnlEdicao, entrada, "edtTAXA_ICMS", "Taxa ICMS:");
    edtNCM = NovoEdit(pnlEdicao, entrada, "edtNCM", "NCM:", 8);
    edtNCM->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), edtNCM));
    chkIgnorarPriCST = NovaCaixa(pnlEdicao, entrada, "chkIgnorarPriCST", "Ignorar primeiro dígito do CST");
    auto *nfe = grupo("NFe (Contribuinte)", 0, 1);
    cbCFOP_NFE = NovoCombo(pnlEdicao, nfe, "cbCFOP_NFE", "CFOP:");
    cbCST_NFE = NovoCombo(pnlEdicao, nfe, "cbCST_NFE", "CST:");
    cbCSOSN_NFE = NovoCombo(pnlEdicao, nfe, "cbCSOSN_NFE", "CSOSN:");
    cbTAXA_ICMS_NFE = NovoCombo(pnlEdicao, nfe, "cbTAXA_ICMS_NFE", "Taxa ICMS:");
    auto *nfce = grupo("CFe e NFe Não Contribuinte", 0, 2);
    cbCFOP_NFCE = NovoCombo(pnlEdicao, nfce, "cbCFOP_NFCE", "CFOP:");
    cbCST_NFCE = NovoCombo(pnlEdicao, nfce, "cbCST_NFCE", "CST:");
    cbCSOSN_NFCE = NovoCombo(pnlEdicao, nfce, "cbCSOSN_NFCE", "CSOSN:");
    cbTAXA_ICMS_NFCE = NovoCombo(pnlEdicao, nfce, "cbTAXA_ICMS_NFCE", "Taxa ICMS:");
    auto *demais = grupo("Demais campos", 1, 0);
    edtCOFINS = NovoEdit(pnlEdicao, demais, "edtCOFINS", "% COFINS:");
    edtPIS = NovoEdit(pnlEdicao, demais, "edtPIS", "% PIS:");
    cbCST_COFINS = NovoCombo(pnlEdicao, demais, "cbCST_COFINS", "CST COFINS:");
    cbCST_PIS = NovoCombo(pnlEdicao, demais, "cbCST_PIS", "CST PIS:");
    auto *demais2 = grupo("", 1, 1);
    cbCST_IPI = NovoCombo(pnlEdicao, demais2, "cbCST_IPI", "CST IPI:");
    cbCENQ = NovoCombo(pnlEdicao, demais2, "cbCENQ", "CENQ:");
    edtMVA = NovoEdit(pnlEdicao, demais2, "edtMVA", "% MVA:");
    auto *confirma = new QHBoxLayout;
    confirma->addStretch();
    btnOK = NovoBotao(pnlEdicao, confirma, "btnOK", "OK");
    btnCancelarEdicao = NovoBotao(pnlEdicao, confirma, "btnCancelarEdicao", "Cancelar");
    edicao->addLayout(confirma, 2, 0, 1, 3);
    layout->addWidget(pnlEdicao);
    pnlEdicao->hide();

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelarEdicao, &QPushButton::clicked, this, [this] { btnCancelarEdicaoClick(); });
    connect(cdsConfiguracao.grade, &platform::ui::DBGrid::dblClick, this, [this] { btnAlterarClick(); });
    resize(960, 270);
}

void TFormParametrizacaoTributos::FormShow()
{
    TFPadraoFormGeral::FormShow();
    auto &conexao = ConexaoTributos();
    lblImendes->setVisible(shared::LeParametro(conexao, QStringLiteral("USUARIO_IMENDES")) ==
                           QLatin1String("S"));
    for (auto *c : {cbCFOP, cbCFOP_NFE, cbCFOP_NFCE})
        CarregaCombo(c, TTabelaFiscal::CFOPsSaida);
    for (auto *c : {cbCST, cbCST_NFE, cbCST_NFCE})
        CarregaCombo(c, TTabelaFiscal::CST);
    for (auto *c : {cbCSOSN, cbCSOSN_NFE, cbCSOSN_NFCE})
        CarregaCombo(c, TTabelaFiscal::CSOSN);
    for (auto *c : {cbTAXA_ICMS_NFE, cbTAXA_ICMS_NFCE})
        CarregaCombo(c, TTabelaFiscal::TaxasUFPorDescricao);
    CarregaCombo(cbCST_COFINS, TTabelaFiscal::CSTCOFINS);
    CarregaCombo(cbCST_PIS, TTabelaFiscal::CSTPIS);
    CarregaCombo(cbCST_IPI, TTabelaFiscal::CSTIPI);
    CarregaCombo(cbCENQ, TTabelaFiscal::CENQ);
    CarregaLista();
}

void TFormParametrizacaoTributos::CarregaLista()
{
    cdsConfiguracao.abre(TConsultasTributos::ParametrizacaoCFOP());
    cdsConfiguracao.formata({QStringLiteral("TAXA_ICMS")}, shared::sFormatoPreco);
    cdsConfiguracao.grade->setColumns(ColunasGrade({{"CFOP", "CFOP"},
                                                    {"CST", "CST"},
                                                    {"CSOSN", "CSOSN"},
                                                    {"TAXA_ICMS", "Taxa ICMS"},
                                                    {"NCM", "NCM"},
                                                    {"CFOP_NFE", "CFOP NFe"},
                                                    {"CST_NFE", "CST NFe"},
                                                    {"CSOSN_NFE", "CSOSN NFe"},
                                                    {"TAXA_ICMS_NFE", "Taxa ICMS NFe"},
                                                    {"CFOP_NFCE", "CFOP NFCe"},
                                                    {"CST_NFCE", "CST NFCe"},
                                                    {"CSOSN_NFCE", "CSOSN NFCe"},
                                                    {"TAXA_ICMS_NFCE", "Taxa ICMS NFCe"}},
                                                   70));
    cdsConfiguracao.grade->onDrawColumnCell = [](platform::ui::GridCell &c) {
        if (c.column < 5)
            c.brush = QColor(0xD3, 0xD3, 0xD3);
    };
    const bool linhas = !cdsConfiguracao.dados.isEmpty();
    btnAlterar->setEnabled(linhas);
    btnExcluir->setEnabled(linhas);
}

void TFormParametrizacaoTributos::mostraEditor(bool mostra)
{
    pnlEdicao->setVisible(mostra);
    cdsConfiguracao.grade->setEnabled(!mostra);
    resize(width(), mostra ? 568 : 270);
}

void TFormParametrizacaoTributos::btnIncluirClick()
{
    m_id = 0;
    for (auto *c : findChildren<QComboBox *>())
        c->setCurrentIndex(0);
    for (auto *e : {edtTAXA_ICMS, edtNCM, edtCOFINS, edtPIS, edtMVA})
        e->clear();
    chkIgnorarPriCST->setChecked(false);
    mostraEditor(true);
    cbCFOP->setFocus();
}

void TFormParametrizacaoTributos::btnAlterarClick()
{
    if (cdsConfiguracao.dados.isEmpty())
        return;
    const auto r = CarregaParametrizacaoTributos(
        ConexaoTributos(), int(cdsConfiguracao.dados.fieldByName(QStringLiteral("ID")).asInteger()));
    btnIncluirClick();
    m_id = r.id;
    const std::pair<QComboBox *, QString> codigos[] = {{cbCFOP, r.cfop},
                                                       {cbCST, r.cst},
                                                       {cbCSOSN, r.csosn},
                                                       {cbCFOP_NFE, r.cfopNfe},
                                                       {cbCST_NFE, r.cstNfe},
                                                       {cbCSOSN_NFE, r.csosnNfe},
                                                       {cbTAXA_ICMS_NFE, r.taxaIcmsNfe},
                                                       {cbCFOP_NFCE, r.cfopNfce},
                                                       {cbCST_NFCE, r.cstNfce},
                                                       {cbCSOSN_NFCE, r.csosnNfce},
                                                       {cbTAXA_ICMS_NFCE, r.taxaIcmsNfce},
                                                       {cbCST_COFINS, r.cstCofins},
                                                       {cbCST_PIS, r.cstPis},
                                                       {cbCST_IPI, r.cstIpi},
                                                       {cbCENQ, r.cenq}};
    for (const auto &[combo, codigo] : codigos)
        SelecionaCodigo(combo, codigo);
    edtTAXA_ICMS->setText(TextoValor(r.taxaIcms));
    edtNCM->setText(r.ncm);
    edtCOFINS->setText(TextoValor(r.cofins));
    edtPIS->setText(TextoValor(r.pis));
    edtMVA->setText(TextoValor(r.mva));
    chkIgnorarPriCST->setChecked(r.ignorarPrimeiroDigitoCST);
}

void TFormParametrizacaoTributos::btnOKClick()
{
    ParametrizacaoTributos r;
    r.id = m_id;
    r.cfop = CodigoSelecionado(cbCFOP);
    r.cst = CodigoSelecionado(cbCST);
    r.csosn = CodigoSelecionado(cbCSOSN);
    r.ncm = edtNCM->text();
    r.ignorarPrimeiroDigitoCST = chkIgnorarPriCST->isChecked();
    r.cfopNfe = CodigoSelecionado(cbCFOP_NFE);
    r.cstNfe = CodigoSelecionado(cbCST_NFE);
    r.csosnNfe = CodigoSelecionado(cbCSOSN_NFE);
    r.taxaIcmsNfe = CodigoSelecionado(cbTAXA_ICMS_NFE);
    r.cfopNfce = CodigoSelecionado(cbCFOP_NFCE);
    r.cstNfce = CodigoSelecionado(cbCST_NFCE);
    r.csosnNfce = CodigoSelecionado(cbCSOSN_NFCE);
    r.taxaIcmsNfce = CodigoSelecionado(cbTAXA_ICMS_NFCE);
    r.cstCofins = CodigoSelecionado(cbCST_COFINS);
    r.cstPis = CodigoSelecionado(cbCST_PIS);
    r.cstIpi = CodigoSelecionado(cbCST_IPI);
    r.cenq = CodigoSelecionado(cbCENQ);
    try {
        r.taxaIcms = LeTextoValor(edtTAXA_ICMS->text());
        r.cofins = LeTextoValor(edtCOFINS->text());
        r.pis = LeTextoValor(edtPIS->text());
        r.mva = LeTextoValor(edtMVA->text());
    } catch (const platform::EConvertError &) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    if (!GravaParametrizacaoTributos(ConexaoTributos(), r)) {
        cbCFOP->setFocus();
        return;
    }
    CarregaLista();
    cdsConfiguracao.dados.locate(QStringLiteral("ID"), r.id);
    mostraEditor(false);
}

void TFormParametrizacaoTributos::btnCancelarEdicaoClick()
{
    mostraEditor(false);
}

void TFormParametrizacaoTributos::btnExcluirClick()
{
    if (cdsConfiguracao.dados.isEmpty())
        return;
    if (shared::CaixaMensagem(QStringLiteral("Deseja excluir essa parametrização?"),
                              QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    if (ExcluiParametrizacaoTributos(
            ConexaoTributos(), int(cdsConfiguracao.dados.fieldByName(QStringLiteral("ID")).asInteger())))
        CarregaLista();
}

// --- Bloco X ---------------------------------------------------------------------------------------------

TfrmConsultaBlocoX::TfrmConsultaBlocoX(QWidget *parent) : TFormPadraoBrowse(parent)
{
    setWindowTitle(QStringLiteral("Bloco X"));
    for (auto *b :
         {ImageButtonNovo, ImageButtonAlterar, ImageButtonProcura, ImageButtonImprimir, ImageButtonExcluir,
          ImageButtonFiltrar, ImageButtonVisualizar, ImageButtonMostrar, ImageButtonFontes})
        b->hide();
    const bool comEnviador = !ProgramaEnviadorBlocoX().isEmpty();
    auto *opcoes = menuBar()->addMenu(QStringLiteral("Opções"));
    EnviarBlocoX = opcoes->addAction(QStringLiteral("Enviar Bloco X"));
    EnviarBlocoX->setObjectName(QStringLiteral("EnviarBlocoX"));
    EnviarBlocoX->setVisible(comEnviador);
    connect(EnviarBlocoX, &QAction::triggered, this, [this] { EnviarBlocoXClick(); });
    btnEnviarPendentes = new QPushButton(QStringLiteral("Enviar arquivos pendentes Bloco X"), PanelBotoes);
    btnEnviarPendentes->setObjectName(QStringLiteral("btnEnviarPendentes"));
    btnEnviarPendentes->setVisible(comEnviador);
    connect(btnEnviarPendentes, &QPushButton::clicked, this, [this] { EnviarBlocoXClick(); });
    Coluna_Ordenar = 3; // "Status"
    QRYCADASTRO->setSql(SqlListaBlocoX());
    CDSCADASTRO.open();
    auto colunas = ColunasGrade({{"ID_CONTADZ", "ID RZ/ ID Estoque"},
                                 {"DT_MOVTO", "Data Movimento"},
                                 {"MENSAGEM_RETORNO", "Mensagem Retorno"},
                                 {"STATUS_ENVIO", "Status"},
                                 {"FABRICACAO", "ECF Fabricação"},
                                 {"TIPO", "Tipo"}},
                                100);
    colunas[2].width = 800;
    colunas[3].width = 50;
    DBGridPrincipal->setColumns(colunas);
}

void TfrmConsultaBlocoX::FormActivate()
{
    TFormPadraoBrowse::FormActivate();
    CDSCADASTRO.first();
}

void TfrmConsultaBlocoX::DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula)
{
    TFormPadraoBrowse::DBGridPrincipalDrawColumnCell(celula);
    if (celula.recNo <= 0)
        return;
    const int mensagem = CDSCADASTRO.fieldByName(QStringLiteral("MENSAGEM_RETORNO")).index();
    const int status = CDSCADASTRO.fieldByName(QStringLiteral("STATUS_ENVIO")).index();
    switch (CorLinhaBlocoX(CDSCADASTRO.valueAt(celula.recNo - 1, mensagem).toString(),
                           CDSCADASTRO.valueAt(celula.recNo - 1, status))) {
    case CorBlocoX::Verde:
        celula.fontColor = Qt::darkGreen;
        break;
    case CorBlocoX::Azul:
        celula.fontColor = Qt::blue;
        break;
    case CorBlocoX::Vermelho:
        celula.fontColor = Qt::red;
        break;
    case CorBlocoX::Preto:
        celula.fontColor = Qt::black;
        break;
    }
}

void TfrmConsultaBlocoX::EnviarBlocoXClick()
{
    const int linha = CDSCADASTRO.recNo();
    const auto envio = EnviaBlocoX(ProgramaEnviadorBlocoX());
    if (envio == EnvioBlocoX::NaoConfiavel)
        shared::MostraMensagem(
            QStringLiteral("O programa de envio do Bloco X não foi iniciado: ele deve estar na pasta "
                           "do sistema e só o seu dono pode alterá-lo."),
            MessageKind::Warning);
    else if (envio == EnvioBlocoX::NaoIniciado)
        shared::MostraMensagem(QStringLiteral("Não foi possível iniciar o programa de envio do Bloco X."),
                               MessageKind::Warning);
    CDSCADASTRO.refresh();
    if (linha > 0 && linha <= CDSCADASTRO.recordCount())
        CDSCADASTRO.setRecNo(linha);
}

// --- MVA per state ---------------------------------------------------------------------------------------

TForm_MVA_UF::TForm_MVA_UF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro % MVA por Estado"));
    auto *layout = new QVBoxLayout(this);
    DBGrid1 = GradeEstados(this, QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    btnConsultar = NovoBotao(this, botoes, "btnConsultar", "Consultar taxas cadastradas");
    botoes->addStretch();
    BitBtnOK = NovoBotao(this, botoes, "BitBtnOK", "OK");
    BitBtnCancelar = NovoBotao(this, botoes, "BitBtnCancelar", "Cancelar");
    layout->addLayout(botoes);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    resize(832, 130);
}

void TForm_MVA_UF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm_MVA_UF::FormShow()
{
    setWindowTitle(QStringLiteral("Cadastro % MVA por Estado - ") + sDescricao);
    EscreveGradeEstados(DBGrid1, mva.mva);
}

void TForm_MVA_UF::BitBtnOKClick()
{
    try {
        mva.mva = LeGradeValores(DBGrid1);
    } catch (const platform::EConvertError &) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    if (GravaMVAPorEstado(ConexaoTributos(), mva))
        done(platform::ui::mrOk);
}

void TForm_MVA_UF::btnConsultarClick()
{
    TFormConsultarMVA consulta(this);
    if (consulta.exec() != platform::ui::mrOk || !consulta.Selecionada())
        return;
    EscreveGradeEstados(DBGrid1, consulta.Selecionada()->mva);
}

TFormConsultarMVA::TFormConsultarMVA(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consulta % MVA interestadual cadastrados"));
    auto *layout = new QVBoxLayout(this);
    linhas = ListaMVAPorEstado(ConexaoTributos());
    QStringList titulos{QStringLiteral("Código"), QStringLiteral("Descrição")};
    titulos << EstadosBrasileiros();
    dbgCadastradas = new QTableWidget(int(linhas.size()), int(titulos.size()), this);
    dbgCadastradas->setObjectName(QStringLiteral("dbgCadastradas"));
    dbgCadastradas->setHorizontalHeaderLabels(titulos);
    dbgCadastradas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCadastradas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCadastradas->setToolTip(QStringLiteral("Selecione um cadastro para ser usado como sugestão"));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto &m = linhas.at(i);
        dbgCadastradas->setItem(i, 0, new QTableWidgetItem(QString::number(m.idIdentificador)));
        dbgCadastradas->setItem(i, 1, new QTableWidgetItem(m.descricao));
        for (int u = 0; u < EstadosBrasileiros().size(); ++u)
            dbgCadastradas->setItem(
                i, u + 2, new QTableWidgetItem(TextoValor(m.mva.value(EstadosBrasileiros().at(u)))));
    }
    layout->addWidget(dbgCadastradas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BitBtnOK = NovoBotao(this, botoes, "BitBtnOK", "OK");
    BitBtnCancelar = NovoBotao(this, botoes, "BitBtnCancelar", "Cancelar");
    layout->addLayout(botoes);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(platform::ui::mrOk); });
    connect(dbgCadastradas, &QTableWidget::cellDoubleClicked, this, [this] { done(platform::ui::mrOk); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 400);
}

const MVAPorEstado *TFormConsultarMVA::Selecionada() const
{
    const int linha = dbgCadastradas->currentRow();
    return linha >= 0 && linha < linhas.size() ? &linhas.at(linha) : nullptr;
}

// --- CFOP conversion ------------------------------------------------------------------------------------

TfrmConvCFOP::TfrmConvCFOP(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Conversão de CFOP"));
    auto *form = new QFormLayout(Conteudo());
    cbOrigem = NovoCombo(Conteudo(), form, "cbOrigem", "CFOP Origem");
    cbDestino = NovoCombo(Conteudo(), form, "cbDestino", "CFOP Conversão");
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(640, 160);
}

void TfrmConvCFOP::FormShow()
{
    TFPadraoFormGeral::FormShow();
    const auto opcoes = CarregaOpcoesConversaoCFOP(ConexaoTributos(), iInclusao);
    cbOrigem->clear();
    cbOrigem->addItems(opcoes.origens);
    cbDestino->clear();
    cbDestino->addItems(opcoes.destinos);
    auto seleciona = [](QComboBox *c, const QString &cfop) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(cfop + QStringLiteral(" - ")))
                c->setCurrentIndex(i);
    };
    cbOrigem->setCurrentIndex(cbOrigem->count() ? 0 : -1);
    cbDestino->setCurrentIndex(cbDestino->count() ? 0 : -1);
    if (iInclusao > 0) {
        seleciona(cbOrigem, sCFOP);
        seleciona(cbDestino, sCFOP_Dest);
        cbOrigem->setEnabled(false);
    }
}

void TfrmConvCFOP::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    if (!GravaConversaoCFOP(ConexaoTributos(), iInclusao, cbOrigem->currentText(), cbDestino->currentText()))
        return;
    Modal = platform::ui::mrOk;
    done(Modal);
}

TFrmBrowseCFOP::TFrmBrowseCFOP(QWidget *parent) : TFormPadraoBrowse(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Associação de CFOP"));
    stabela = QStringLiteral("TB_CFOP_CONV");
    scampocodigo = QStringLiteral("ID");
    for (auto *b : {ImageButtonProcura, ImageButtonImprimir, ImageButtonFiltrar, ImageButtonVisualizar})
        b->setEnabled(false);
    QRYCADASTRO->setSql(TConsultasTributos::ConversoesCFOP());
    CDSCADASTRO.open();
    auto colunas = ColunasGrade({{"CFOP_ORIGEM", "CFOP Origem"},
                                 {"DESC_ORIGEM", "Descrição CFOP de origem"},
                                 {"CFOP_CONV", "CFOP Convertido"},
                                 {"DESC_CONV", "Descrição CFOP Convertido"}},
                                100);
    colunas[1].width = colunas[3].width = 350;
    DBGridPrincipal->setColumns(colunas);
}

void TFrmBrowseCFOP::Recarrega()
{
    CDSCADASTRO.refresh();
}

void TFrmBrowseCFOP::ImageButtonNovoClick()
{
    TfrmConvCFOP dialogo(this);
    dialogo.exec();
    Recarrega();
}

void TFrmBrowseCFOP::ImageButtonAlterarClick()
{
    if (CDSCADASTRO.isEmpty())
        return;
    TfrmConvCFOP dialogo(this);
    dialogo.iInclusao = int(CDSCADASTRO.fieldByName(QStringLiteral("ID")).asInteger());
    dialogo.sCFOP = CDSCADASTRO.fieldByName(QStringLiteral("CFOP_ORIGEM")).asString();
    dialogo.sCFOP_Dest = CDSCADASTRO.fieldByName(QStringLiteral("CFOP_CONV")).asString();
    dialogo.exec();
    Recarrega();
}

// --- automatic returns ----------------------------------------------------------------------------------

TFormDevolucaoAutomatica::TFormDevolucaoAutomatica(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Configuração para devolução automática"));
    auto *layout = new QVBoxLayout(Conteudo());
    PopupPesquisa = new QMenu(this);
    PesquisarCampoInteiro = PopupPesquisa->addAction(QStringLiteral("Campo inteiro"));
    PesquisarComecandoCom = PopupPesquisa->addAction(QStringLiteral("Começando com"));
    PesquisarContendo = PopupPesquisa->addAction(QStringLiteral("Contendo"));
    for (auto *a : {PesquisarCampoInteiro, PesquisarComecandoCom, PesquisarContendo}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] {
            for (auto *outra : {PesquisarCampoInteiro, PesquisarComecandoCom, PesquisarContendo})
                outra->setChecked(outra == a);
            Pesquisa(false);
        });
    }
    PesquisarComecandoCom->setChecked(true);
    auto painel = [&](const char *titulo, const char *nomeEdit, const char *nomeGrade, const char *nomeBotao,
                      QLineEdit *&edit, QTableWidget *&grade, QPushButton *&botao, bool venda) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), Conteudo());
        auto *v = new QVBoxLayout(g);
        auto *linha = new QHBoxLayout;
        edit = new QLineEdit(g);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        linha->addWidget(edit, 1);
        botao = NovoBotao(g, linha, nomeBotao, "...");
        v->addLayout(linha);
        grade = new QTableWidget(0, 2, g);
        grade->setObjectName(QString::fromLatin1(nomeGrade));
        grade->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("CFOP")});
        grade->horizontalHeader()->setStretchLastSection(true);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setFixedHeight(69);
        grade->hide();
        v->addWidget(grade);
        connect(edit, &QLineEdit::returnPressed, this, [this, venda] { Pesquisa(venda); });
        connect(grade, &QTableWidget::cellDoubleClicked, this, [this, venda] { Escolhe(venda); });
        // the panel (its edit and grid) left for another control
        connect(qApp, &QApplication::focusChanged, this,
                [this, venda, edit, grade](QWidget *antes, QWidget *depois) {
                    const bool estava = antes && (antes == edit || antes == grade);
                    const bool esta = depois && (depois == edit || depois == grade);
                    if (estava && !esta && depois && depois->window() == window())
                        PanelNatOperacaoExit(venda);
                });
        connect(botao, &QPushButton::clicked, this, [this] { PopupPesquisa->popup(QCursor::pos()); });
        layout->addWidget(g);
        return v;
    };
    auto *venda = painel("Devolução de venda", "edtNatOperVenda", "DBGNatOperVenda", "btnModoVenda",
                         edtNatOperVenda, DBGNatOperVenda, btnModoVenda, true);
    auto *serie = new QFormLayout;
    edtSerieVenda = new QLineEdit(Conteudo());
    edtSerieVenda->setObjectName(QStringLiteral("edtSerieVenda"));
    edtSerieVenda->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtSerieVenda));
    serie->addRow(QStringLiteral("Série"), edtSerieVenda);
    venda->addLayout(serie);
    connect(edtSerieVenda, &QLineEdit::editingFinished, this, [this] { edtSerieVendaExit(); });
    painel("Devolução de compra", "EditNatOperacao", "DBGridNatOperacao", "btnModoCompra", EditNatOperacao,
           DBGridNatOperacao, btnModoCompra, false);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(520, 330);
}

int TFormDevolucaoAutomatica::modo() const
{
    if (PesquisarCampoInteiro->isChecked())
        return 0;
    return PesquisarContendo->isChecked() ? 2 : 1;
}

void TFormDevolucaoAutomatica::FormShow()
{
    TFPadraoFormGeral::FormShow();
    auto &conexao = ConexaoTributos();
    auto descricao = [&conexao](int id) { return TConsultasTributos(conexao).DescricaoNatureza(id); };
    iIDNatOperVenda = shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER")).toInt();
    if (iIDNatOperVenda > 0)
        edtNatOperVenda->setText(descricao(iIDNatOperVenda));
    edtSerieVenda->setText(shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_SERIE")));
    iIDNatOperCompra = shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER")).toInt();
    if (iIDNatOperCompra > 0)
        EditNatOperacao->setText(descricao(iIDNatOperCompra));
    edtNatOperVenda->setFocus();
}

void TFormDevolucaoAutomatica::Pesquisa(bool venda)
{
    QLineEdit *edit = venda ? edtNatOperVenda : EditNatOperacao;
    QTableWidget *grade = venda ? DBGNatOperVenda : DBGridNatOperacao;
    const auto lista = PesquisaNaturezaDevolucao(ConexaoTributos(), venda, edit->text(), modo());
    grade->setRowCount(0);
    for (const auto &n : lista) {
        const int linha = grade->rowCount();
        grade->insertRow(linha);
        auto *item = new QTableWidgetItem(n.descricao);
        item->setData(Qt::UserRole, n.id);
        grade->setItem(linha, 0, item);
        grade->setItem(linha, 1, new QTableWidgetItem(n.cfop));
    }
    const bool exata = !lista.isEmpty() &&
                       (edit->text().trimmed().compare(lista.first().descricao, Qt::CaseInsensitive) == 0 ||
                        edit->text().trimmed() == lista.first().cfop);
    if (exata) {
        grade->setCurrentCell(0, 0);
        Escolhe(venda);
        return;
    }
    grade->setVisible(true);
    if (grade->rowCount() > 0) {
        grade->setCurrentCell(0, 0);
        grade->setFocus();
    } else {
        edit->selectAll();
    }
}

void TFormDevolucaoAutomatica::Escolhe(bool venda)
{
    QLineEdit *edit = venda ? edtNatOperVenda : EditNatOperacao;
    QTableWidget *grade = venda ? DBGNatOperVenda : DBGridNatOperacao;
    const int linha = grade->currentRow();
    if (linha < 0)
        return;
    edit->setText(grade->item(linha, 0)->text());
    (venda ? iIDNatOperVenda : iIDNatOperCompra) = grade->item(linha, 0)->data(Qt::UserRole).toInt();
    grade->hide();
    (venda ? static_cast<QWidget *>(edtSerieVenda) : static_cast<QWidget *>(btngravar))->setFocus();
}

void TFormDevolucaoAutomatica::PanelNatOperacaoExit(bool venda)
{
    QLineEdit *edit = venda ? edtNatOperVenda : EditNatOperacao;
    QTableWidget *grade = venda ? DBGNatOperVenda : DBGridNatOperacao;
    int &escolhida = venda ? iIDNatOperVenda : iIDNatOperCompra;
    grade->hide();
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return;
    const auto descricao = [grade](int linha) {
        return linha >= 0 && grade->item(linha, 0) ? grade->item(linha, 0)->text() : QString();
    };
    int linha = grade->currentRow();
    if (texto.compare(descricao(linha), Qt::CaseInsensitive) != 0)
        for (int r = 0; r < grade->rowCount(); ++r)
            if (descricao(r).startsWith(texto, Qt::CaseInsensitive)) {
                linha = r;
                grade->setCurrentCell(r, 0);
                break;
            }
    if (linha >= 0 && descricao(linha).contains(texto, Qt::CaseInsensitive)) {
        edit->setText(descricao(linha));
        escolhida = grade->item(linha, 0)->data(Qt::UserRole).toInt();
        return;
    }
    if (escolhida <= 0) {
        shared::MostraMensagem(
            QStringLiteral("É necessário selecionar a natureza de operação para a Nota Fiscal."),
            MessageKind::Information);
        edit->clear();
        edit->setFocus();
    }
}

void TFormDevolucaoAutomatica::FormKeyDown(QKeyEvent *event)
{
    QWidget *focado = QApplication::focusWidget();
    for (const bool venda : {true, false}) {
        QLineEdit *edit = venda ? edtNatOperVenda : EditNatOperacao;
        QTableWidget *grade = venda ? DBGNatOperVenda : DBGridNatOperacao;
        if (focado == grade) {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
                Escolhe(venda);
                return;
            }
            if (event->key() == Qt::Key_Escape) {
                edit->setFocus();
                return;
            }
        }
        if (focado == edit && event->key() == Qt::Key_Down) {
            if (grade->isVisible() && grade->rowCount() > 0) {
                grade->setFocus();
                grade->setCurrentCell(std::min(grade->currentRow() + 1, grade->rowCount() - 1), 0);
            } else {
                focusNextChild();
            }
            return;
        }
    }
    TFPadraoFormGeral::FormKeyDown(event);
}

void TFormDevolucaoAutomatica::edtSerieVendaExit()
{
    if (edtSerieVenda->text().isEmpty() || SerieNFeCadastrada(ConexaoTributos(), edtSerieVenda->text()))
        return;
    shared::MostraMensagem(
        QStringLiteral("Série informada não encontrada no cadastro de séries para emissão de NFe."),
        MessageKind::Information);
    edtSerieVenda->setFocus();
    edtSerieVenda->selectAll();
}

void TFormDevolucaoAutomatica::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    QString foco;
    if (!GravaDevolucaoAutomatica(ConexaoTributos(), iIDNatOperVenda, edtSerieVenda->text(), iIDNatOperCompra,
                                  &foco)) {
        (foco == QLatin1String("COMPRA") ? EditNatOperacao : edtNatOperVenda)->setFocus();
        return;
    }
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
