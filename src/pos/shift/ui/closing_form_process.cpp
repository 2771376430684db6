// The closing form's processing, its voucher, the reprint by date and its keys.
#include "pos/shift/ui/closing_form.h"

#include <QKeyEvent>
#include <QPushButton>

#include "pos/shift/ui/closing_date_filter_form.h"
#include "pos/shift/ui/supervisor_form.h"
#include "pos/shift/vouchers/closing_voucher.h"
#include "pos/station/pdv.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// Only the Yes answer gives true, so callers treat any other answer as a refusal.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

} // namespace

// The questions come before processa, so refusing either leaves the movement open and nothing
// written. With bMostraTela set the closing has already been made, and the call goes straight to
// sucesso.
void TFormFechamentoDeCaixa::btnOkClick()
{
    // F3 and lbFecharClick call this method directly, so the disabled button alone would not stop
    // them.
    if (!btnOk->isEnabled())
        return;
    if (!bMostraTela && EhNFCe) {
        const TNFCePendentes pendentes = ContaNFCePendentes(m_conexao);
        if (pendentes.total() > 0 && !pergunta(PerguntaNFCePendentes(pendentes)))
            return;
        if (!pergunta(PerguntaConfirmaFechamento(iCaixa)))
            return;
    }
    if (!bMostraTela && !processa())
        return;
    sucesso();
}

// Returns true only when the closing was written. After a failure the button stays enabled, so the
// user can try again.
bool TFormFechamentoDeCaixa::processa()
{
    const TFechamentoGravado r =
        GravaFechamento(m_conexao, iCaixa, m_idFuncionario, m_nomeFuncionario, m_opcoes, contagem);
    switch (r.resultado) {
    case TResultadoFechamento::Fechado:
        iPDVMov = r.movimento;
        // The totals returned with the closing replace those on the screen, because the voucher is
        // printed from m_totais.
        m_totais = r.totais;
        return true;
    case TResultadoFechamento::JaEncerrado:
        shared::MostraMensagem(QStringLiteral("Caixa já encerrado!"), platform::MessageKind::Information);
        iPDVMov = 0;
        CalculaFechamento(iCaixa);
        btnOk->setEnabled(false);
        return false;
    case TResultadoFechamento::Falhou:
        break;
    }
    shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                           platform::MessageKind::Information);
    return false;
}

// The closing is committed: the message, the voucher question on the committed rows, and the form closes.
void TFormFechamentoDeCaixa::sucesso()
{
    // A blind closing without bImprimir passes over this block in silence and keeps iPDVMov, which
    // is then handed to iPDVMovCego below for a later voucher.
    if (bImprimir || !m_caixaCego) {
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        if ((!m_caixaCego || m_imprimeCegas) &&
            pergunta(QStringLiteral("Deseja imprimir o comprovante de fechamento de caixa?")))
            ImprimeFechamento(bMostraTela ? iPDVMovCego : iPDVMov);
        if (!bMostraTela)
            iPDVMov = 0;
    }
    if (!bMostraTela)
        iPDVMovCego = iPDVMov;
    ValorAberturaCaixa = platform::Currency();
    accept();
}

// A movement of 0 falls back to iPDVMov. The id is set on a copy, so m_totais is not changed, and
// a non-zero iIDCaixa marks the voucher as a reprint.
void TFormFechamentoDeCaixa::ImprimeFechamento(int movimento)
{
    const bool reimpressao = iIDCaixa != 0;
    TTotaisFechamento totais = m_totais;
    totais.movimento = movimento != 0 ? movimento : iPDVMov;
    pos::ImprimeFechamento(m_conexao, totais, iCaixa, m_nomeFuncionario, reimpressao, m_arquivoEstacao);
}

void TFormFechamentoDeCaixa::btnImprimirPorDataClick()
{
    // Holds bPorPeriodo true, which keeps showEvent from calling ProcShow, and its destructor
    // clears the flag on every way out, including the early returns.
    struct Periodo
    {
        bool &b;
        explicit Periodo(bool &v) : b(v) { b = true; }
        ~Periodo() { b = false; }
    } periodo(bPorPeriodo);
    {
        TFormSenhaSupervisor senha(m_conexao, this);
        senha.exec();
        if (!senha.senhaValida())
            return;
    }
    TfrmFiltroFechamento filtro(m_conexao, this);
    if (filtro.exec() != QDialog::Accepted)
        return;
    LimpaValores();
    // Set before the calculation, so that CalculaFechamento takes the number as a movement and the
    // voucher counts as a reprint.
    iIDCaixa = filtro.iIDCaixa;
    dDataCaixa = filtro.dDataCaixa;
    CalculaFechamento(iIDCaixa);
    ImprimeFechamento(iIDCaixa);
    // A reprint closes no movement, so the caller must not receive Accepted.
    reject();
}

// ProcShow hides the cancel button under m_mostraCegas, so leaving the form then takes the OK
// path.
void TFormFechamentoDeCaixa::lbFecharClick()
{
    if (m_mostraCegas)
        btnOkClick();
    else
        reject();
}

void TFormFechamentoDeCaixa::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    // Handled here so that Escape follows lbFecharClick instead of QDialog's own reject.
    if (evento->key() == Qt::Key_Escape) {
        lbFecharClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
