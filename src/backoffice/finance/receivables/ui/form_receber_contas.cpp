#include "backoffice/finance/receivables/ui/form_receber_contas.h"

#include <QCheckBox>
#include <QProgressBar>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/processar_recebimento.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/browse/grid_html_export.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using namespace contas;
using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

namespace {

// The fields of the grid's columns, in order.
const char *const kCamposGrade[] = {"DOCUMENTO", "CLIENTE",    "DT_VENCTO", "VLR_CTAREC", "VLR_JURO",
                                    "VLR_DESC",  "VLR_ACRESC", "VLR_RECEB", "DT_BAIXA",   "NSU_CARTAO"};

QString dinheiro(Currency c)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), c);
}

bool pergunta(const QString &texto, const QString &titulo = QString())
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

bool dentro(QWidget *w, QWidget *pai)
{
    return w && (w == pai || pai->isAncestorOf(w));
}

} // namespace

TFormReceberContas::TFormReceberContas(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("TFormReceberContas"));
    setWindowTitle(QStringLiteral("Recebimento de contas"));
    m_contexto.conexao = m_conexao;
    m_contexto.duplicidade = EscolhaDuplicidadeNaTela(this);
    m_lista.supervisor = [] {
        return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
    };
    idFuncionario = shared::CodigoFuncionarioLogado;
    bReceberComJuros =
        shared::LeParametro(*m_conexao, QStringLiteral("RECEBER_COM_JUROS")).trimmed() == QLatin1String("S");
    montaTela();
    connect(qApp, &QApplication::focusChanged, this, &TFormReceberContas::focoMudou);
}

TFormReceberContas::~TFormReceberContas()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TFormReceberContas::focoMudou);
}

QString TFormReceberContas::ArquivoAdiado() const
{
    return ArquivoListaAdiada(pastaAdiados.isEmpty() ? shared::PastaLocal : pastaAdiados, idFuncionario);
}

void TFormReceberContas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormReceberContas::FormShow()
{
    m_lista.regras.receberComJuros = bReceberComJuros;
    m_lista.regras.conciliacao = bConcil_AdmCartao;
    m_lista.regras.instalacaoInterna = bInstalacaoInterna;
    Currency limite;
    if (LeValorDigitado(shared::LeParametro(*m_conexao, QStringLiteral("LIMITE_DESC_RECEB_CONTAS")), limite))
        m_lista.regras.limiteDesconto = limite;
    m_lista.regras.receberMenorCalculado =
        shared::LeParametro(*m_conexao, QStringLiteral("RECEBER_MENOR_CALCULADO")).trimmed() ==
        QLatin1String("S");
    m_lista.regras.contasSeparadas =
        shared::LeParametro(*m_conexao, QStringLiteral("RECEBER_CONTAS_SEPARADAS")).trimmed() ==
        QLatin1String("S");
    m_contexto.dataBaixa = dt_Baixa;
    m_contexto.calcularJurosAgrupada = bCalcularJurosAgrupada;
    m_contexto.umaConta = Tag == 1;
    m_contexto.contaBancaria = sConta_Bancaria;
    m_lista.Limpa();
    CarregaListaAdiada(m_lista, ArquivoAdiado());
    {
        Query q(*m_conexao,
                QStringLiteral("select ID, DESCRICAO from TB_CTAREC_STATUS_SIS where STATUS = 'A' order by "
                               "DESCRICAO"));
        dblSTATUS->addItem(QString(), 0);
        for (q.open(); !q.eof(); q.next())
            dblSTATUS->addItem(q.field(1).asString(), q.field(0).asInteger());
    }
    HabilitaDiferenca(false);
    montaFormasPagamento();
    for (QWidget *w : std::initializer_list<QWidget *>{KvDBEditDataRecebimento, KvDBEditVALORRECEBIDO,
                                                       KvDBEditVALORATUAL, dblSTATUS, dbedtDT_STATUS})
        w->setEnabled(false);
    if (Tag == 1) {
        EditDocumento->setText(sRecDocumento);
        BitBtnNovo->setEnabled(false);
        BitBtnExcluir->setEnabled(false);
        lblParcial->hide();
        edtParcial->hide();
    } else {
        const bool diferentes = CarregaContasMarcadas(m_lista, m_contexto, iModulo, idFuncionario);
        if (diferentes || m_lista.ExistemClientesDiferentes()) {
            lblParcial->hide();
            edtParcial->hide();
        }
    }
    ComboBoxFormaPgto->addItem(QStringLiteral("<Cheque Pré-Datado>"));
    ComboBoxCodigoFormaPgto->addItem(QStringLiteral("999"));
    KvDBEditJURO->setEnabled(!bReceberComJuros);
    if (ValidaContasListadas(m_lista, *m_conexao, true))
        SalvaListaAdiada(m_lista, ArquivoAdiado()), CarregaListaAdiada(m_lista, ArquivoAdiado());
    labelFieldTaxaCartao->setVisible(bInstalacaoInterna || bConcil_AdmCartao);
    editTaxaCartao->setVisible(bInstalacaoInterna || bConcil_AdmCartao);
    editTaxaCartao->setReadOnly(bConcil_AdmCartao);
    if (bConcil_AdmCartao) {
        PanelDocumento->setEnabled(false);
        for (QWidget *w :
             std::initializer_list<QWidget *>{KvDBEditDESC, KvDBEditACRESC, btnHabilitarJuros, BitBtnExcluir,
                                              BitBtnNovo, KvDBEditTOTAL, BitBtnAdiar, edtParcial})
            w->setEnabled(false);
    }
    atualizaGrade();
    EditDocumento->setFocus();
    if (Tag == 1 && !sRecDocumento.isEmpty())
        PanelDocumentoExit();
}

void TFormReceberContas::montaFormasPagamento()
{
    ComboBoxFormaPgto->clear();
    ComboBoxCodigoFormaPgto->clear();
    ComboBoxFormaPgto->addItem(QStringLiteral("<Dinheiro/Cheque>"));
    ComboBoxCodigoFormaPgto->addItem(QStringLiteral("0"));
    Query q(*m_conexao,
            QStringLiteral("select B.ID_CONTA, B.DESCRICAO, B.HABILITAR_RECEBIMENTO from TB_BANCO_CTA B "
                           "where B.STATUS = 'A' and exists (select 1 from TB_PLANO_CONTAS P where "
                           "P.ID_CTAPLA = B.ID_CTAPLA) order by B.DESCRICAO"));
    const int padrao = shared::LeParametro(*m_conexao, QStringLiteral("CTA_PADRAO_RECEBIMENTO")).toInt();
    int escolhido = 0;
    for (q.open(); !q.eof(); q.next()) {
        const QString id = QString::number(q.field(0).asInteger());
        const QString desc = q.field(1).asString();
        if (q.field(0).asInteger() == padrao && escolhido == 0)
            escolhido = ComboBoxFormaPgto->count();
        ComboBoxFormaPgto->addItem(desc);
        ComboBoxCodigoFormaPgto->addItem(id);
        if (q.field(2).asString().trimmed() == QLatin1String("A")) {
            ComboBoxFormaPgto->addItem(QStringLiteral("<Pix> ") + desc);
            ComboBoxCodigoFormaPgto->addItem(id);
            ComboBoxFormaPgto->addItem(QStringLiteral("<Cartão> ") + desc);
            ComboBoxCodigoFormaPgto->addItem(id);
        }
    }
    ComboBoxFormaPgto->setCurrentIndex(escolhido);
}

void TFormReceberContas::atualizaGrade()
{
    m_atualizando = true;
    auto &d = m_lista.contas();
    d.checkBrowseMode();
    const int atual = d.recNo();
    DBGridContas->setRowCount(d.recordCount());
    const char *const *campos = kCamposGrade;
    for (int r = 0; r < d.recordCount(); ++r) {
        d.setRecNo(r + 1);
        for (int c = 0; c < 10; ++c) {
            auto &f = d.fieldByName(QLatin1String(campos[c]));
            const QString texto = f.dataType() == platform::ftCurrency ? dinheiro(f.asCurrency())
                                  : f.dataType() == platform::ftDate
                                      ? f.asDate().toString(QStringLiteral("dd/MM/yyyy"))
                                      : f.asString();
            auto *item = new QTableWidgetItem(texto);
            if (f.dataType() == platform::ftCurrency)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridContas->setItem(r, c, item);
        }
    }
    if (atual > 0 && atual <= d.recordCount()) {
        d.setRecNo(atual);
        DBGridContas->selectRow(atual - 1);
    }
    LabelTotalItens->setText(QStringLiteral("Nº de Lançamentos: %1").arg(m_lista.TotalItens()));
    const Currency total = m_lista.TotalRecebido();
    LabelTotalRecebido->setText(total > Currency()
                                    ? QStringLiteral("Total: ") +
                                          platform::FormatFloat(QStringLiteral("###,##0.00"), total)
                                    : QString());
    m_atualizando = false;
    mostraLinha();
}

void TFormReceberContas::mostraLinha()
{
    auto &d = m_lista.contas();
    const bool tem = !d.isEmpty();
    auto texto = [&](const char *c) {
        return tem ? dinheiro(d.fieldByName(QLatin1String(c)).asCurrency()) : QString();
    };
    KvDBEditVALORATUAL->setText(texto("VLR_ATUAL"));
    KvDBEditJURO->setText(texto("VLR_JURO"));
    KvDBEditDESC->setText(texto("VLR_DESC"));
    KvDBEditACRESC->setText(texto("VLR_ACRESC"));
    KvDBEditVALORRECEBIDO->setText(texto("VLR_RECEB"));
    editTaxaCartao->setText(texto("VLR_TAXA_CARTAO"));
    KvDBEditDataRecebimento->setText(
        tem ? d.fieldByName(QStringLiteral("DT_BAIXA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
            : QString());
    AtualizaBotaoOK();
}

bool TFormReceberContas::AtualizaBotaoOK()
{
    const bool ok = m_lista.BotaoOKHabilitado();
    BitBtnOK->setEnabled(ok);
    return ok;
}

void TFormReceberContas::HabilitaDiferenca(bool ativo)
{
    PanelDiferenca->setEnabled(ativo);
    const QString cor = ativo ? QStringLiteral("color: black") : QStringLiteral("color: silver");
    LabelContaDiferenca->setStyleSheet(cor);
    LabelHistoricoDiferenca->setStyleSheet(cor);
    DBTextDescConta->setVisible(ativo);
}

void TFormReceberContas::PanelDocumentoExit()
{
    const QString texto = EditDocumento->text().trimmed();
    if (texto.isEmpty()) {
        if (!BitBtnOK->isEnabled() && KvDBEditDataRecebimento->isEnabled())
            KvDBEditDataRecebimento->setFocus();
        return;
    }
    const TDocumentoDigitado r = IncluiDocumentoDigitado(m_lista, m_contexto, texto);
    if (r.saiuUmaConta) {
        Tag = 0;
        EditDocumento->clear();
        EditDocumento->setFocus();
        return;
    }
    if (r.limparCampo) {
        QApplication::clipboard()->setText(texto);
        EditDocumento->clear();
        return;
    }
    if (r.jaListado) {
        if (pergunta(QStringLiteral("Já foi cadastrado.\rAlterar?")))
            m_lista.contas().locate(QStringLiteral("DOCUMENTO"), texto);
        else
            return;
    }
    if (r.incluido && !m_contexto.contaBancariaSugerida.isEmpty()) {
        const int i = ComboBoxCodigoFormaPgto->findText(m_contexto.contaBancariaSugerida);
        if (i >= 0)
            ComboBoxFormaPgto->setCurrentIndex(i);
    }
    if (!r.incluido && !r.jaListado)
        return;
    atualizaGrade();
    PanelFicha->setEnabled(true);
    KvDBEditJURO->setEnabled(bAlteraValorJuro);
    for (QWidget *w : std::initializer_list<QWidget *>{KvDBEditDataRecebimento, KvDBEditVALORRECEBIDO,
                                                       dblSTATUS, dbedtDT_STATUS})
        w->setEnabled(true);
    EditDocumento->clear();
    if (Tag == 1 && r.incluido) {
        EditDocumento->setEnabled(false);
        KvDBEditVALORRECEBIDO->setFocus();
        KvDBEditVALORRECEBIDO->selectAll();
    } else
        KvDBEditDataRecebimento->setFocus();
}

void TFormReceberContas::aplicaValor(QLineEdit *e)
{
    auto &d = m_lista.contas();
    if (d.isEmpty())
        return;
    if (e == KvDBEditVALORRECEBIDO) {
        m_lista.DigitaValorRecebido(e->text());
    } else if (e == KvDBEditDataRecebimento) {
        const QDate data = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
        d.edit();
        if (data.isValid()) {
            const QDate emissao = d.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
            if (emissao.isValid() && data < emissao &&
                pergunta(
                    QStringLiteral("A data de recebimento informada é menor que a data de criação da conta. "
                                   "Deseja alterar?"),
                    QStringLiteral("Verifique a data de recebimento"))) {
                d.cancel();
                return;
            }
            d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(data);
            d.post();
            if (m_lista.TotalItens() > 1 &&
                pergunta(QStringLiteral("Deseja alterar a data de recebimento de todas as contas listadas?"),
                         QStringLiteral("Alteração data de recebimento"))) {
                const int atual = d.recNo();
                for (d.first(); !d.eof(); d.next()) {
                    d.edit();
                    d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(data);
                    d.post();
                }
                d.setRecNo(atual);
            }
        } else if (!bInstalacaoInterna) {
            Query q(*m_conexao, QStringLiteral("select current_date from rdb$database"));
            q.open();
            d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(q.field(0).asDate());
            d.post();
        }
    } else {
        Currency v;
        if (!LeValorDigitado(e->text().isEmpty() ? QStringLiteral("0") : e->text(), v)) {
            shared::MostraMensagem(kValorInvalido, MessageKind::Error);
            mostraLinha();
            return;
        }
        d.edit();
        const char *campo = e == KvDBEditJURO ? "VLR_JURO" : e == KvDBEditDESC ? "VLR_DESC" : "VLR_ACRESC";
        d.fieldByName(QLatin1String(campo)).setAsCurrency(v < Currency() ? -v : v);
        if (e == KvDBEditJURO)
            m_lista.AplicaJuroDigitado();
        else if (e == KvDBEditDESC)
            m_lista.RecalculaRecebidoPeloDesconto();
        else
            m_lista.RecalculaRecebidoPeloAcrescimo();
    }
    d.checkBrowseMode();
    atualizaGrade();
}

void TFormReceberContas::PanelValoresExit()
{
    const TValoresLinha r =
        VerificaValoresLinha(m_lista, *m_conexao, !edtParcial->text().trimmed().isEmpty());
    atualizaGrade();
    if (r == TValoresLinha::Removida)
        EditDocumento->setFocus();
    else if (r == TValoresLinha::Maior || r == TValoresLinha::ParcialNegada)
        KvDBEditVALORRECEBIDO->setFocus();
}

void TFormReceberContas::editTaxaCartaoExit()
{
    auto &d = m_lista.contas();
    if (d.isEmpty() || editTaxaCartao->isReadOnly() || editTaxaCartao->text().trimmed().isEmpty())
        return;
    Currency taxa;
    if (!LeValorDigitado(editTaxaCartao->text(), taxa)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        mostraLinha();
        return;
    }
    const int id = int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger());
    d.edit();
    const Currency antes = d.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).asCurrency();
    d.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).setAsCurrency(taxa);
    d.post();
    if (taxa != antes)
        m_lista.GuardaTaxaCartao(id, taxa);
    atualizaGrade();
    if (taxa > Currency() && !ContaEhCartao(*m_conexao, id)) {
        shared::MostraMensagem(
            QStringLiteral("A forma de pagamento dessa conta não é cartão. Verifique e remova a "
                           "taxa do cartão se necessário."),
            MessageKind::Information);
        editTaxaCartao->setFocus();
    }
}

void TFormReceberContas::mostraTotal(bool visivel)
{
    PanelTotal->setVisible(visivel);
    BitBtnProcessar->setEnabled(visivel && static_cast<bool>(ProcessarRecebimentoInstalado()));
    BitBtnProcessar->setToolTip(ProcessarRecebimentoInstalado() ? QString() : kAindaNaoDisponivel);
    BitBtnAdiar->setEnabled(visivel && !bConcil_AdmCartao);
    KvDBEditTOTAL->setEnabled(visivel && !bConcil_AdmCartao &&
                              !(m_lista.regras.contasSeparadas && m_lista.TotalItens() > 1));
    ComboBoxFormaPgto->setEnabled(visivel);
}

void TFormReceberContas::BitBtnOKClick()
{
    m_lista.contas().checkBrowseMode();
    const Currency recebido = m_lista.TotalRecebido();
    if (recebido == Currency()) {
        mostraTotal(false);
        EditDocumento->setFocus();
        return;
    }
    mostraTotal(true);
    m_total = m_lista.TotalProposto(cTotal_Recebido);
    m_totalOriginal = m_total;
    KvDBEditTOTAL->setText(dinheiro(m_total));
    if (EditHistorico->text().trimmed().isEmpty()) {
        auto &d = m_lista.contas();
        EditHistorico->setText(
            m_lista.TotalItens() == 1
                ? (QStringLiteral("Rec. Contas - ") + d.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                   QStringLiteral(" - ") + d.fieldByName(QStringLiteral("CLIENTE")).asString())
                      .left(100)
                : QStringLiteral("Recebimento de Contas"));
    }
    if (m_total == Currency())
        BitBtnProcessar->setFocus();
    else if (KvDBEditTOTAL->isEnabled() && !(m_lista.regras.contasSeparadas && m_lista.TotalItens() > 1))
        KvDBEditTOTAL->setFocus();
    else
        ComboBoxFormaPgto->setFocus();
    if (bConcil_AdmCartao)
        KvDBEditTOTALExit();
    try {
        valorCredCli = CarregaCreditoCliente(
            *m_conexao, int(m_lista.contas().fieldByName(QStringLiteral("ID_CLIENTE")).asInteger()));
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
    if (valorCredCli > Currency() &&
        ComboBoxFormaPgto->findText(QStringLiteral("<Adiantamento Cliente>")) < 0) {
        ComboBoxFormaPgto->addItem(QStringLiteral("<Adiantamento Cliente>"));
        ComboBoxCodigoFormaPgto->addItem(QStringLiteral("998"));
    }
}

void TFormReceberContas::KvDBEditTOTALExit(bool cancelando)
{
    Currency total;
    if (!LeValorDigitado(KvDBEditTOTAL->text(), total)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        KvDBEditTOTAL->setText(dinheiro(m_total));
        return;
    }
    const TVerificacaoTotal r = m_lista.VerificaTotal(total, m_totalOriginal, cancelando);
    m_total = total;
    KvDBEditTOTAL->setText(dinheiro(m_total));
    if (r == TVerificacaoTotal::Negativo || r == TVerificacaoTotal::Zero) {
        KvDBEditTOTAL->setFocus();
        return;
    }
    if (r == TVerificacaoTotal::MenorRecusado) {
        (bConcil_AdmCartao ? static_cast<QWidget *>(ComboBoxFormaPgto) : KvDBEditTOTAL)->setFocus();
        return;
    }
    const Currency lista = m_lista.TotalRecebido();
    DBLookupComboBoxContaDiferenca->clear();
    for (const auto &c : ContasDiferenca(*m_conexao, m_total, lista, bInstalacaoInterna)) {
        DBLookupComboBoxContaDiferenca->addItem(c.descricao, c.id);
        DBLookupComboBoxContaDiferenca->setItemData(DBLookupComboBoxContaDiferenca->count() - 1, c.codigo,
                                                    Qt::UserRole + 1);
    }
    ComboBoxFormaPgto->setEnabled(true);
    HabilitaDiferenca(false);
    if (DiferencaAtiva(m_total, lista) && DBLookupComboBoxContaDiferenca->count() > 0 &&
        !DBLookupComboBoxContaDiferenca->itemText(0).trimmed().isEmpty())
        HabilitaDiferenca(true);
    mskEdtTroco->hide();
    lblTroco->hide();
    lblTroco->clear();
}

void TFormReceberContas::edtParcialExit()
{
    const QString texto = edtParcial->text().trimmed();
    if (texto.isEmpty())
        return;
    Currency valor;
    if (!LeValorDigitado(texto, valor)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        edtParcial->selectAll();
        return;
    }
    edtParcial->setText(FormataValorVirgula(valor));
    const int antes = m_lista.TotalItens();
    const Currency totalAntes = m_lista.TotalRecebido();
    if (!m_lista.RecebimentoParcial(valor)) {
        edtParcial->setFocus();
        edtParcial->selectAll();
        return;
    }
    atualizaGrade();
    if (m_lista.TotalItens() != antes || m_lista.TotalRecebido() != totalAntes)
        BitBtnOKClick();
}

void TFormReceberContas::mskEdtTrocoExit()
{
    const TTroco t = CalculaTroco(mskEdtTroco->text(), m_total);
    lblTroco->setText(t.rotulo);
    mskEdtTroco->setText(t.texto);
}

void TFormReceberContas::BitBtnExcluirClick()
{
    auto &d = m_lista.contas();
    d.checkBrowseMode();
    if (!d.isEmpty()) {
        m_lista.RemoveTaxaCartao(int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
        d.deleteRecord();
    }
    atualizaGrade();
    m_total = Currency();
    if (m_lista.TotalRecebido() != Currency()) {
        m_total = m_lista.TotalRecebido();
        KvDBEditTOTAL->setText(dinheiro(m_total));
        mostraTotal(true);
        BitBtnOK->setEnabled(true);
        BitBtnOK->setFocus();
    } else {
        mostraTotal(false);
        BitBtnOK->setEnabled(false);
        BitBtnDesistir->setFocus();
    }
}

void TFormReceberContas::BitBtn1Click()
{
    m_lista.contas().checkBrowseMode();
    QVector<platform::dataset::GridColumn> colunas;
    for (int c = 0; c < DBGridContas->columnCount(); ++c)
        colunas.append({QLatin1String(kCamposGrade[c]), DBGridContas->horizontalHeaderItem(c)->text(),
                        DBGridContas->columnWidth(c), true, -1});
    try {
        const QString pagina = shared::ExportaGridHTML(*m_conexao, m_lista.contas(), colunas,
                                                       QStringLiteral("Contas a Receber"));
        shared::AbreArquivo(pagina);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

void TFormReceberContas::BitBtnAdiarClick()
{
    try {
        SalvaListaAdiada(m_lista, ArquivoAdiado());
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        return;
    }
    m_lista.Limpa();
    HabilitaDiferenca(false);
    m_fechar = true;
    reject();
}

void TFormReceberContas::BitBtnDesistirClick()
{
    if (m_lista.TotalRecebido() > Currency() && !pergunta(QStringLiteral("Cancelar os lançamentos ? ")))
        return;
    m_lista.Limpa();
    m_fechar = true;
    reject();
}

void TFormReceberContas::BitBtnProcessarClick()
{
    const auto &processar = ProcessarRecebimentoInstalado();
    if (!processar)
        return;
    TDadosProcessar dados;
    dados.lista = &m_lista;
    dados.total = m_total;
    dados.formaPagamento = ComboBoxFormaPgto->currentText();
    dados.codigoFormaPagamento = ComboBoxCodigoFormaPgto->currentText();
    dados.idContaDiferenca =
        PanelDiferenca->isEnabled() ? DBLookupComboBoxContaDiferenca->currentData().toInt() : 0;
    dados.historico = EditHistorico->text();
    dados.historicoDiferenca = EditHistoricoDiferenca->text();
    dados.numeroCheques = SpinEditNumeroDeCheques->value();
    dados.modo = Tag;
    dados.conciliacao = bConcil_AdmCartao;
    dados.pontoDeVenda = bNFCe;
    dados.liberouReceberMenor = m_lista.liberouReceberMenor;
    dados.conexao = m_conexao;
    dados.idFuncionario = idFuncionario;
    dados.modulo = iModulo;
    dados.creditoCliente = valorCredCli;
    dados.imprimirRecibo = CheckBoxImprimirRecibo->isChecked();
    // the controls are locked while the posting runs
    const QList<QWidget *> travados{BitBtnProcessar, BitBtnDesistir, BitBtnCancelar, PanelDadosDocumento,
                                    PanelTotal};
    for (QWidget *w : travados)
        w->setEnabled(false);
    ProgressBar->setRange(0, std::max(1, m_lista.TotalItens()));
    ProgressBar->setValue(0);
    ProgressBar->show();
    dados.progresso = [this](int feito, int) { ProgressBar->setValue(feito); };
    const bool gravou = processar(dados);
    for (QWidget *w : travados)
        w->setEnabled(true);
    ProgressBar->reset();
    ProgressBar->hide();
    if (gravou) {
        id_ctarec_novo = dados.idContaReceberNovo;
        m_lista.Limpa();
        m_fechar = true;
        accept();
        return;
    }
    atualizaGrade();
    if (!dados.foco.isEmpty())
        if (auto *w = findChild<QWidget *>(dados.foco))
            w->setFocus();
}

void TFormReceberContas::closeEvent(QCloseEvent *event)
{
    if (!m_fechar && m_lista.TotalItens() > 0 &&
        !pergunta(QStringLiteral("As alterações serão perdidas.\r\rFechar?"),
                  QStringLiteral("Confirmar fechamento"))) {
        event->ignore();
        return;
    }
    m_fechar = true;
    QDialog::closeEvent(event);
}

bool TFormReceberContas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (objeto == EditDocumento && tecla == Qt::Key_Escape) {
            EditDocumento->clear();
            if (pergunta(QStringLiteral("Cancelar os recebimentos ?"))) {
                m_lista.Limpa();
                m_fechar = true;
                QDialog::reject();
            } else
                focusNextChild();
            return true;
        }
        if (objeto == edtParcial && tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
            const QString t = static_cast<QKeyEvent *>(evento)->text();
            if (!t.isEmpty() && !t[0].isDigit() && t != QLatin1String(",") && tecla != Qt::Key_Backspace &&
                t[0].isPrint())
                return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (objeto != edtParcial && objeto != mskEdtTroco && objeto != KvDBEditTOTAL) {
            if (tecla == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (tecla == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormReceberContas::reject()
{
    if (!m_fechar && m_lista.TotalItens() > 0 &&
        !pergunta(QStringLiteral("As alterações serão perdidas.\r\rFechar?"),
                  QStringLiteral("Confirmar fechamento")))
        return;
    m_fechar = true;
    QDialog::reject();
}

void TFormReceberContas::focoMudou(QWidget *antes, QWidget *agora)
{
    if (!antes || !isAncestorOf(antes) || m_fechar)
        return;
    const bool paraCancelar = agora == BitBtnDesistir;
    if (antes == EditDocumento && !dentro(agora, PanelDocumento) && !paraCancelar && agora != BitBtnArquivo)
        PanelDocumentoExit();
    else if (antes == KvDBEditTOTAL)
        KvDBEditTOTALExit(paraCancelar);
    else if (antes == edtParcial && !paraCancelar)
        edtParcialExit();
    else if (antes == mskEdtTroco)
        mskEdtTrocoExit();
    else if (antes == editTaxaCartao)
        editTaxaCartaoExit();
    else if (dentro(antes, PanelValores) && antes != btnHabilitarJuros) {
        if (!paraCancelar)
            aplicaValor(static_cast<QLineEdit *>(antes));
        if (!dentro(agora, PanelValores) && !paraCancelar && agora != BitBtnExcluir)
            PanelValoresExit();
    }
    if ((antes == dblSTATUS || antes == dbedtDT_STATUS) && !m_lista.contas().isEmpty()) {
        auto &d = m_lista.contas();
        d.edit();
        const int status = dblSTATUS->currentData().toInt();
        d.fieldByName(QStringLiteral("ID_STATUS")).setValue(status > 0 ? QVariant(status) : QVariant());
        // a blank or invalid date clears the field
        const QDate data = QDate::fromString(dbedtDT_STATUS->text(), QStringLiteral("dd/MM/yyyy"));
        d.fieldByName(QStringLiteral("DT_STATUS")).setValue(data.isValid() ? QVariant(data) : QVariant());
        d.post();
        if (!data.isValid())
            dbedtDT_STATUS->clear();
    }
    if (agora == dbedtDT_STATUS && dblSTATUS->currentData().toInt() > 0 &&
        !QDate::fromString(dbedtDT_STATUS->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        Query q(*m_conexao, QStringLiteral("select current_date from rdb$database"));
        q.open();
        dbedtDT_STATUS->setText(q.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        dbedtDT_STATUS->selectAll();
    }
    if (agora == mskEdtTroco && mskEdtTroco->text().startsWith(QLatin1String("Bruto: ")))
        mskEdtTroco->setText(mskEdtTroco->text().mid(10));
}

bool ContasIntegracaoRecebimento(platform::db::Connection &conexao)
{
    if (shared::LeParametro(conexao, QStringLiteral("CTA_JUROS_REC")).toInt() == 0) {
        shared::MostraMensagem(QStringLiteral("É necessário configurar uma conta para recebimento de juros."),
                               MessageKind::Warning);
        return false;
    }
    if (shared::LeParametro(conexao, QStringLiteral("CTA_DESC_CONC")).toInt() == 0) {
        shared::MostraMensagem(QStringLiteral("É necessário configurar uma conta para descontos concedidos."),
                               MessageKind::Warning);
        return false;
    }
    return true;
}

void InstalaFormularioReceberContas()
{
    // the sheet receipt of a receiving opens in the report preview
    contas::InstalaVisualizacaoRecibo([](platform::report::Report &relatorio) {
        platform::report::ReportPreview janela(relatorio, QApplication::activeWindow());
        janela.exec();
    });
    shared::RegistraFormulario(QStringLiteral("TFormReceberContas"), [](QWidget *dono) -> QWidget * {
        return new TFormReceberContas(nullptr, dono);
    });
    // The receivables browse: "Receber Contas" (the marked rows) and "Receber esta conta" (the row's
    // document; a receivable the posting created is received next, once).
    RegistraManipuladorBrowse(QStringLiteral("ImageButtonReceberContasClick"), [](TFormBrowse &janela) {
        if (!ContasIntegracaoRecebimento(*shared::ConexaoPrincipal))
            return;
        TFormReceberContas f(shared::ConexaoPrincipal, &janela);
        f.exec();
        janela.AtualizaListaMantendoPosicao();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemReceberEstaContaClick"), [](TFormBrowse &janela) {
        if (!ContasIntegracaoRecebimento(*shared::ConexaoPrincipal) || janela.cdsModulo.isEmpty())
            return;
        QString documento = janela.cdsModulo.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        for (int vez = 0; vez < 2 && !documento.isEmpty(); ++vez) {
            TFormReceberContas f(shared::ConexaoPrincipal, &janela);
            f.Tag = 1;
            f.sRecDocumento = documento;
            f.exec();
            janela.AtualizaListaMantendoPosicao();
            documento.clear();
            if (f.id_ctarec_novo > 0 &&
                janela.cdsModulo.locate(QStringLiteral("ID_CTAREC"), f.id_ctarec_novo))
                documento = janela.cdsModulo.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        }
    });
}

} // namespace tavil::backoffice
