// The sale invoice's billing: store credit, the payments recorded with the invoice, cash-back and the
// credit limit.
#include "backoffice/documents/sale/billing/faturamento_nfvenda_apoio.h"
#include "shared/routines/finance/payment_forms.h"

namespace tavil::backoffice::payments {

// Deletes at most one row. The delete acts on the current record, so it relies on the lookup
// leaving the payments dataset on the row whose number it returned; an answer of 0 means there is
// nothing to remove.
void TFaturamentoNFVenda::RemovePagamentoCreditoLoja()
{
    ClientDataSet &pag = dados.cdsPagamentos;
    if (shared::LinhaPagamentoCreditoLoja(pag, QStringLiteral("DESC_FORMAPAGAMENTO")) > 0)
        pag.deleteRecord();
}

// Brings the button, the payments and the payment-form list in line with the invoice's current
// customer. The button is disabled and the store-credit payment dropped before the customer is
// looked at, so an invoice without a customer leaves with neither.
void TFaturamentoNFVenda::AtualizaCreditoCliente()
{
    btnCreditoClienteHabilitado = false;
    btnCreditoClienteHint = QStringLiteral("Utilizar Crédito do Cliente");
    RemovePagamentoCreditoLoja();
    const int id = num(dados.CDSNFVENDA, QStringLiteral("ID_CLIENTE"));
    if (id <= 0)
        return;
    FvalorCreditoCliente =
        saldoCredito ? saldoCredito(id) : shared::SaldoCreditoDoCliente(QString::number(id));
    if (FvalorCreditoCliente > Currency()) {
        btnCreditoClienteHabilitado = true;
        btnCreditoClienteHint = QStringLiteral("Utilizar Crédito do Cliente\rCrédito disponível: R$ ") +
                                platform::FormatFloat(QStringLiteral("0.00"), FvalorCreditoCliente);
    }
    // Read before the form list is reopened, because reopening may leave the plan selector on -1;
    // the end of the method then puts this plan back.
    const int plano = num(dados.CDSNFVENDA, QStringLiteral("ID_PARCELA"));
    // The store-credit form is listed when there is a balance to spend, and also when a recorded
    // invoice (Tag 1) already uses it: with the balance at 0, its own form would otherwise be
    // missing from the selector.
    if (FvalorCreditoCliente > Currency() ||
        (dados.estado.Tag == 1 && descricaoForma(num(dados.CDSNFVENDA, QStringLiteral("ID_FMAPGTO"))) ==
                                      QStringLiteral("Crédito Loja"))) {
        AbreFormasPagamento(false);
    } else if (!escondeCreditoLoja || !cdsFormasPgto.active()) {
        // Reopened only when the list currently shows the store-credit form or is closed; a list
        // that already hides it is left alone.
        AbreFormasPagamento(true);
    }
    if (plano > 0 && planoSelecionado == -1)
        planoSelecionado = plano;
}

// Pays with the customer's store credit. It works from the balance that AtualizaCreditoCliente
// stored and does not query it again, so that method has to run after a change of customer.
void TFaturamentoNFVenda::btnCreditoClienteClick()
{
    if (!config.sugerirCreditoCliente) {
        MostraMensagem(QStringLiteral("Sugestão de Crédito não ativa!"), MessageKind::Information);
        return;
    }
    if (cliente.NOME.trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe um cliente para utilizar o Crédito disponível!"),
                       MessageKind::Information);
        return;
    }
    if (FvalorCreditoCliente <= Currency()) {
        MostraMensagem(QStringLiteral("Cliente não possui Crédito disponível!"), MessageKind::Information);
        return;
    }
    if (!dados.cdsPagamentos.isEmpty()) {
        MostraMensagem(QStringLiteral("Múltiplas formas de pagamentos já informada. Se necessário altere os "
                                      "pagamentos!"),
                       MessageKind::Information);
        return;
    }
    ClientDataSet &cab = dados.CDSNFVENDA;
    // A credit that covers the whole total takes form 13, otherwise form 8 and the
    // multiple-payments dialog for the rest. With a total of 80,00, a credit of 80,00 gives 13 and
    // one of 50,00 gives 8.
    const int forma = FvalorCreditoCliente >= moeda(cab, QStringLiteral("VLR_TOTAL")) ? 13 : 8;
    editaCabecalho(cab);
    // The form goes first because the plan list is filtered by it; the first plan left in the list
    // is then taken for the invoice.
    SelecionaFormaPagamento(forma);
    dblFormaPagtoSisExit();
    cdsParcelamento.first();
    if (!cdsParcelamento.isEmpty()) {
        planoSelecionado = num(cdsParcelamento, QStringLiteral("ID_PARCELA"));
        poe(cab, QStringLiteral("ID_PARCELA"), planoSelecionado);
    }
    if (forma == 8)
        InformaFormasPagamento(true);
    else
        dblParcelamentoChange();
}

// ID receives the point-of-sale form (ID_FMANFCE), not the payment number, which only sets the
// order. The join is an inner one, so a payment whose form has no row in TB_FORMA_PAGTO_NFCE is
// left out. No payments gives an empty list.
shared::TFormasPag_Cash PagamentosGravadosNota(platform::db::Connection &conexao, int idNFVenda)
{
    shared::TFormasPag_Cash formas;
    platform::db::Query q(
        conexao, QStringLiteral("select TNF.ID_NUMPAG, TNF.VLR_PAGTO, TNF.ID_FMANFCE, TFMA.DESCRICAO, "
                                "TFMA.GERA_CASHBACK from TB_NFVENDA_FMAPAGTO_NFCE TNF join "
                                "TB_FORMA_PAGTO_NFCE TFMA on TFMA.ID_FMANFCE = TNF.ID_FMANFCE where "
                                "TNF.ID_NFVENDA = :ID order by TNF.ID_NUMPAG"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    for (q.open(); !q.eof(); q.next()) {
        shared::TFormaPag_Cash f;
        f.ID = q.field(QStringLiteral("ID_FMANFCE")).asInteger();
        f.Descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        f.Valor = q.field(QStringLiteral("VLR_PAGTO")).asCurrency();
        f.Gera_Cash = q.field(QStringLiteral("GERA_CASHBACK")).asString() == QLatin1String("S");
        formas.push_back(f);
    }
    return formas;
}

bool ValidaPagamentoCashbackNota(platform::db::Connection &conexao, const TCashbackNota &nota,
                                 shared::TFormasPag_Cash &formas, Currency valor)
{
    formas.clear();
    Currency aValidar = valor;
    Currency cashAnterior;
    if (nota.Tag == 1) {
        const bool trocouCliente = nota.idCliente != nota.idClienteCarregado;
        // A programme present when the form opened blocks a change of customer by itself, even
        // with `valor` 0 and no cash-back payment recorded.
        if (nota.idCashbackAbertura != 0 && trocouCliente) {
            MostraMensagem(
                QStringLiteral("Já foi gerado crédito de Cashback.\r\nNão é permitido trocar o Cliente na "
                               "alteração da nota."),
                MessageKind::Information);
            return false;
        }
        formas = PagamentosGravadosNota(conexao, nota.idNFVenda);
        for (const auto &f : formas)
            if (f.Descricao == QLatin1String("Cashback"))
                cashAnterior += f.Valor;
        if (cashAnterior > Currency() && trocouCliente) {
            MostraMensagem(
                QStringLiteral("Já houve pagamento com Cashback.\r\nNão é permitido trocar o Cliente na "
                               "alteração da nota."),
                MessageKind::Information);
            return false;
        }
        // With nothing to pay in cash-back the answer is true before the programme is looked at,
        // so a customer without one still passes, and `formas` is already filled for the caller.
        if (valor <= Currency())
            return true;
        // Only an increase over what the invoice already paid in cash-back needs validating. With
        // 30,00 recorded, paying 50,00 leaves 20,00 and is validated; paying 30,00 or less leaves
        // nothing and passes. The validation itself receives the full 50,00 and the earlier 30,00
        // as separate arguments.
        aValidar = valor - cashAnterior;
    }
    if (nota.idCashbackCliente <= 0) {
        MostraMensagem(QStringLiteral("Cliente não possui Cashback configurado."), MessageKind::Information);
        return false;
    }
    if (aValidar > Currency() &&
        !shared::TCashbackCliGravacao::Validar_Cashback(nota.idCliente, nota.Tag == 1 ? nota.idNFVenda : 0,
                                                        shared::TCashbackCliGravacao::GetSaldoCliente_Vazio(),
                                                        valor, cashAnterior, true))
        return false;
    return true;
}

shared::TFormasPag_Cash TFaturamentoNFVenda::PagamentosGravados() const
{
    return PagamentosGravadosNota(m_conexao, iID_NFVenda);
}

bool TFaturamentoNFVenda::ValidaPagamentoCashback(shared::TFormasPag_Cash &formas, Currency valor)
{
    TCashbackNota nota;
    nota.Tag = dados.estado.Tag;
    nota.idNFVenda = iID_NFVenda;
    nota.idCliente = num(dados.CDSNFVENDA, QStringLiteral("ID_CLIENTE"));
    nota.idClienteCarregado = idClienteCarregado;
    nota.idCashbackAbertura = id_CashbackAbertura;
    // The customer key comes from the invoice header but the programme from `cliente`, so
    // `cliente` must have been read for that same customer before this call.
    nota.idCashbackCliente = cliente.ID_CASHBACK;
    return ValidaPagamentoCashbackNota(m_conexao, nota, formas, valor);
}

// True lets the sale go on, which includes the cases where the limit does not apply. The amount on
// credit is worked out first, then compared with this company's limit alone or, with
// FMulti_Empresa_Limite "S", with the other companies' use as well.
bool TFaturamentoNFVenda::VerificaLimiteCredito()
{
    ClientDataSet &cab = dados.CDSNFVENDA;
    ClientDataSet &pag = dados.cdsPagamentos;
    const bool multiplas = utilizacaoForma(formaSelecionada) == QLatin1String("M");
    Currency aPrazo;
    if (multiplas && !pag.isEmpty()) {
        // Credit cards count against the limit when the store says so, as it says at this check.
        const bool cartaoNoLimite =
            shared::LeParametro(m_conexao, QStringLiteral("CARTAO_LIMITE_CREDITO")).trimmed() ==
            QLatin1String("S");
        for (pag.first(); !pag.eof(); pag.next()) {
            const int k = num(pag, QStringLiteral("ID_FMANFCE"));
            // Kinds 1, 2 and 4 stay out of the amount on credit, and kind 3 counts only when the
            // parameter is "S". Payments of 100,00 (kind 1), 200,00 (kind 3) and 300,00 (kind 5)
            // give 300,00, or 500,00 with the parameter on.
            if (k == 1 || k == 2 || k == 4 || (k == 3 && !cartaoNoLimite))
                continue;
            aPrazo += moeda(pag, QStringLiteral("VLR_PAGTO"));
        }
    }
    const shared::TPlanoParcelas plano = planoAtual();
    if ((plano.ID_PARCELA == 0 || plano.N_PARCELAS <= 0) && (!multiplas || aPrazo <= Currency()))
        return true;
    const int idCliente = cliente.aberto ? cliente.ID_CLIENTE : 0;
    // A registered limit of 0 or less means the customer is not limited, not that no credit is
    // allowed.
    if (!cliente.aberto || (limiteCadastrado ? limiteCadastrado(idCliente)
                                             : shared::LimiteCadastradoCliente(idCliente)) <= Currency())
        return true;
    const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    Currency aVista;
    ClientDataSet &receber = dados.CDSCONTA_RECEBER;
    // The row is remembered and restored because the instalment grid works on this dataset's
    // current record.
    const int atual = receber.recNo();
    for (receber.first(); !receber.eof(); receber.next())
        if (receber.fieldByName(QStringLiteral("DT_VENCTO")).asDate() == emissao)
            aVista += moeda(receber, QStringLiteral("VLR_CTAREC"));
    receber.setRecNo(atual);
    if (formaSelecionada == 4)
        return true;
    // Instalments due on the issue date count as paid at once: a total of 1.000,00 with 400,00 due
    // that day puts 600,00 on credit. With several payment forms the sum of the payments is used
    // instead.
    const Currency valor = multiplas ? aPrazo : moeda(cab, QStringLiteral("VLR_TOTAL")) - aVista;
    const Currency disponivel =
        (limiteDisponivel ? limiteDisponivel(idCliente) : shared::LimiteDisponivelCliente(idCliente)) +
        dados.estado.cAdicionar_Ao_Limite_Disponivel;
    if (config.FMulti_Empresa_Limite != QLatin1String("S")) {
        if (valor > disponivel) {
            MostraMensagem(
                QStringLiteral("Limite de crédito atingido para o cliente.\rPara aumentá-lo, acesse o "
                               "cadastro de clientes."),
                MessageKind::Warning);
            return false;
        }
        return true;
    }
    // With the shared limit the comparison waits for the save, which sets bFinalizar; checks made
    // on leaving a section pass here without asking the other companies.
    if (!bFinalizar || valor == dados.estado.cAdicionar_Ao_Limite_Disponivel)
        return true;
    // The other companies are asked again only when the invoice total differs from the one last
    // asked for. The failure flag is kept with the stored answer, so a check that reuses it still
    // warns.
    if (moeda(cab, QStringLiteral("VLR_TOTAL")) != cTotalOld) {
        bool falhou = false;
        cLimiteExterno = consultaLimiteExterno ? consultaLimiteExterno(cliente.CPF_CNPJ, falhou) : Currency();
        cTotalOld = moeda(cab, QStringLiteral("VLR_TOTAL"));
        bLimiteExternoFalhou = falhou;
    }
    if (bLimiteExternoFalhou)
        MostraMensagem(QStringLiteral("Não foi possível consultar o limite externo em uma ou mais empresas."),
                       MessageKind::Information);
    if (valor > disponivel - cLimiteExterno) {
        // The limit form gets the amount without the part added back to the available limit:
        // 800,00 on credit with 200,00 added back is shown as 600,00.
        const Currency valorNota = valor - dados.estado.cAdicionar_Ao_Limite_Disponivel;
        Currency totalUso;
        const Currency novo = abreLimiteCredito
                                  ? abreLimiteCredito(valorNota, cliente.CPF_CNPJ, idCliente, totalUso)
                                  : Currency();
        if (novo <= Currency())
            return false;
        // Clearing the remembered total makes the next check of a non-zero invoice query the other
        // companies again. The new limit must exceed the use plus this invoice: 1.500,00 against
        // 900,00 + 600,00 leaves 0 and is refused.
        cTotalOld = Currency();
        return novo - (totalUso + valorNota) > Currency();
    }
    return true;
}

bool TFaturamentoNFVenda::VerificaLimiteCreditoNaGravacao()
{
    if (config.FMulti_Empresa_Limite == QLatin1String("S"))
        bFinalizar = true;
    if (VerificaLimiteCredito())
        return true;
    // Cleared only on refusal; after a successful check it stays set, so later checks also run the
    // full comparison.
    bFinalizar = false;
    return false;
}

void TFaturamentoNFVenda::VerificaLimiteCreditoAoSair()
{
    // A whole-number reading that rounds half to even, as the total's integer value is read.
    const double total = moeda(dados.CDSNFVENDA, QStringLiteral("VLR_TOTAL")).toDouble();
    if (std::nearbyint(total) > 0)
        VerificaLimiteCredito();
}

bool TFaturamentoNFVenda::btnCashbackClick(const QString &nomeCliente)
{
    const int idCliente = num(dados.CDSNFVENDA, QStringLiteral("ID_CLIENTE"));
    if (nomeCliente.trimmed().isEmpty() || idCliente <= 0)
        return false;
    // `cliente` may still hold another customer, whose programme would then be opened.
    if (cliente.ID_CLIENTE != idCliente)
        cliente.Le(m_conexao, idCliente);
    if (cliente.ID_CASHBACK < 1) {
        MostraMensagem(QStringLiteral("Cliente não possui Cashback configurado."), MessageKind::Information);
        if (foca)
            foca(QStringLiteral("EditCliente"));
        return false;
    }
    // The programme only while it is active.
    ClientDataSet programa;
    shared::CarregaDataSet(
        m_conexao, programa,
        QStringLiteral(
            "select ID_CASHBACK, STATUS, DESCRICAO as DESCR_ORIG, FATOR, DIAS_VENC, PERC_CASHBACK, "
            "VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO, BASE_CALC, trim(cast(DESCRICAO || case when "
            "STATUS <> 'A' then ' (Inativa)' else '' end as varchar(110))) as DESCRICAO "
            "from TB_CASHBACK where (STATUS = 'A' or ID_CASHBACK = 0) and ID_CASHBACK = ? "
            "order by DESCRICAO"),
        {cliente.ID_CASHBACK});
    // The key is at least 1 here, so an inactive programme returns no row and the method ends
    // without a message.
    if (programa.isEmpty() || !abreHistoricoCashback)
        return false;
    // The dataset is local to this method, so the callback may use it only until it returns.
    abreHistoricoCashback(programa, idCliente, nomeCliente.trimmed());
    return true;
}

} // namespace tavil::backoffice::payments
