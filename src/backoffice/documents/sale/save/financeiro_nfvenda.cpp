/*
 * Decides whether and in what order the money side of a sale invoice is posted, and holds the text
 * keys, cash-back adjustment and card rows those postings use. Grava is the main path: it leaves
 * an unchanged recorded invoice alone, refuses one with a receipt from elsewhere, reverses the
 * earlier postings, posts the new ones and then marks the resulting receipts as the invoice's own.
 * The order matters, because the reversal finds its receivables through the same link table the
 * new postings fill. ServicosImportados is a separate road for services left out of an import,
 * whose receivables stay unlinked. Both work on the state held by Financeiro and are started by
 * the two free functions at the end.
 */
#include "backoffice/documents/sale/save/financeiro_nfvenda_lancamentos.h"

#include "shared/routines/finance/credito_cliente_gasto.h"

namespace tavil::backoffice::sale_save {

QString TextoNumeroNota(int numero, const QString &serie, const QString &modelo)
{
    // Series and model pass through toInt, so blank or non-numeric text gives "000" and "00". The
    // fixed widths matter because this text is written into the movements' histories and searched
    // for again by PlanoContasDaVenda.
    return QStringLiteral("%1/%2/%3")
        .arg(numero, 9, 10, QLatin1Char('0'))
        .arg(serie.trimmed().toInt(), 3, 10, QLatin1Char('0'))
        .arg(modelo.trimmed().toInt(), 2, 10, QLatin1Char('0'));
}

int PlanoContasDaVenda(platform::db::Connection &conexao, int numero, const QString &serie,
                       const QString &modelo)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    // The search is by history text, not by a key, so a change to the "Venda NF " wording in
    // lancaVenda must be made here too. A re-saved invoice has several credits holding this text,
    // its "Estorno Venda NF" included; the descending ID_MOVTO picks the newest.
    platform::db::Query q(
        conexao,
        QStringLiteral("select first 1 ID_CTAPLA from TB_MOVDIARIO where TIP_MOVTO = 'C' and "
                       "HISTORICO containing :H order by ID_MOVTO desc"),
        &t);
    q.param(QStringLiteral("H"))
        .setString(QStringLiteral("Venda NF ") + TextoNumeroNota(numero, serie, modelo));
    q.open();
    // 0 stands both for no movement found and for a movement without an account.
    return q.eof() || q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
}

QString CodigoDocumentoNota(int numero, const QString &serie, const QString &modelo)
{
    // Model comes before series here, the reverse of TextoNumeroNota. gravaConta appends a
    // two-digit sequence, so the first receivable of 123/1/55 gets "N5500100000012301".
    // estornaAnteriores looks these up by prefix, and the nine-digit padding keeps number 12 from
    // also matching number 123.
    return QStringLiteral("N%1%2%3")
        .arg(modelo.trimmed().toInt(), 2, 10, QLatin1Char('0'))
        .arg(serie.trimmed().toInt(), 3, 10, QLatin1Char('0'))
        .arg(numero, 9, 10, QLatin1Char('0'));
}

Currency TotalCashbackFormas(const shared::TFormasPag_Cash &formas)
{
    Currency s;
    for (const auto &f : formas)
        if (f.Descricao == QLatin1String("Cashback"))
            s += f.Valor;
    return s;
}

Currency TotalCashbackPagamentos(const TDadosNFVenda &dados, const TContextoGravacaoNFVenda &contexto)
{
    const auto &pg = dados.cdsPagamentos;
    // Outside the "M" mode the payment rows are not consulted; Grava then judges cash-back by the
    // description of the single form instead.
    if (contexto.utilizacaoFormaPagamento != QLatin1String("M") || !pg.active())
        return Currency();
    const int kDesc = pg.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).index();
    const int kValor = pg.fieldByName(QStringLiteral("VLR_PAGTO")).index();
    Currency s;
    for (int i = 0; i < pg.recordCount(); ++i)
        if (pg.valueAt(i, kDesc).toString().compare(QStringLiteral("Cashback"), Qt::CaseInsensitive) == 0)
            s += pg.valueAt(i, kValor).value<Currency>();
    return s;
}

// Works on the difference only. From 50 to 80 it debits 30 with the remark "Pgto diferenca ...",
// and from 0 to 30 it debits 30 as "Pgto ...". From 50 to 20 it credits 30 as "Estorno parcial
// pgto ...", and from 50 to 0 it credits 50 as "Estorno pgto ...".
void AjustaCashbackAlteracao(Transaction &transacao, const TNotaFinanceiro &nota, Currency anterior,
                             Currency atual)
{
    // An invoice without a customer, or a customer without a programme, is no error: nothing is
    // posted and the save goes on.
    if (nota.idCliente <= 0)
        return;
    const int programa = lePrograma(transacao, nota.idCliente);
    if (programa <= 0)
        return;
    shared::TCashbackCliGravacao cash(&transacao.connection());
    cash.Transacao = &transacao;
    cash.id_cliente = nota.idCliente;
    cash.id_cashback = programa;
    cash.id_nfvenda = nota.id;
    const Currency diferenca = atual - anterior;
    QString prefixo;
    if (diferenca > Currency())
        prefixo =
            QStringLiteral("Pgto ") + (anterior > Currency() ? QStringLiteral("diferenca ") : QString());
    else
        prefixo = QStringLiteral("Estorno ") + (atual > Currency() ? QStringLiteral("parcial ") : QString()) +
                  QStringLiteral("pgto ");
    cash.obs = prefixo + numeroDocumentoNota(nota);
    if (diferenca > Currency()) {
        // A refused debit is thrown, so the invoice is not recorded as paid with a balance that
        // was not taken.
        const auto baixa = cash.Baixa_CashbackCli_Venda(diferenca, false, false);
        if (!baixa.Result)
            throw TFalhaGravacao{QString(), MessageKind::Error,
                                 QStringLiteral("Não foi possível lançar o débito de Cashback.")};
        // The notice appears only when an earlier cash-back amount is raised; a first use is
        // debited without one. The unit shown follows what the debit took: points when
        // Vlr_Deb_Pontos is above 0, money otherwise.
        if (anterior > Currency()) {
            if (cash.Vlr_Deb_Pontos > 0)
                MostraCashbackGerado(QStringLiteral("débito"), shared::tocash_Pontos,
                                     QStringLiteral("ao aumento"), Currency(cash.Vlr_Deb_Pontos));
            else
                MostraCashbackGerado(QStringLiteral("débito"), shared::tocash_Cashback,
                                     QStringLiteral("ao aumento"), cash.Vlr_Deb_Cash);
        }
        return;
    }
    // The balance is read first because its FatorCadastro decides whether the credit goes back as
    // money or as points.
    const auto saldo = cash.GetSaldoCliente();
    Currency valor = diferenca.abs();
    if (saldo.FatorCadastro == shared::tocash_Cashback) {
        cash.vlr_Cred_Cash = valor;
    } else {
        // The amount is converted at the balance's value per point. When that comes to no point at
        // all, the method ends without a credit or a notice.
        const int pontos = shared::TCashbackCliGravacao::Valor_ToPontos(valor, saldo.Vlr_Resgate_1Ponto);
        if (pontos <= 0)
            return;
        cash.Vlr_Cred_Pontos = pontos;
        // From here on `valor` holds a number of points, so the notice below shows the same unit
        // as the credit.
        valor = Currency(pontos);
    }
    cash.bDiferenca = true;
    cash.GravaDadosCashbackCli();
    MostraCashbackGerado(QStringLiteral("crédito"), saldo.FatorCadastro,
                         QStringLiteral("a ") +
                             (atual > Currency() ? QStringLiteral("diminuição") : QStringLiteral("remoção")),
                         valor);
}

QStringList RetratoFinanceiroNFVenda(const TDadosNFVenda &dados, const ClientDataSet *receberTotal)
{
    // Amounts are written from their raw number and other values as trimmed text, so padding or
    // the display format of an amount does not count as a change of billing.
    auto textoDe = [](const QVariant &v) {
        if (v.metaType() == QMetaType::fromType<Currency>())
            return QString::number(v.value<Currency>().raw());
        return v.toString().trimmed();
    };
    QStringList retrato;
    const auto linhas = [&](const QString &nome, const ClientDataSet *ds,
                            std::initializer_list<const char *> campos) {
        // A missing or closed dataset adds no rows and so gives the same picture as an empty one.
        if (!ds || !ds->active())
            return;
        std::vector<int> indices;
        // A field the dataset lacks is skipped, which shortens its rows. Two pictures are
        // comparable only when both were taken from datasets with the same fields.
        for (const char *c : campos)
            if (const auto *f = ds->findField(QString::fromLatin1(c)))
                indices.push_back(f->index());
        for (int i = 0; i < ds->recordCount(); ++i) {
            QStringList linha{nome};
            for (int k : indices)
                linha << textoDe(ds->valueAt(i, k));
            retrato << linha.join(QLatin1Char('|'));
        }
    };
    const auto &cab = dados.CDSNFVENDA;
    // This row is written even when there are no instalments or payments; form 2 with plan 1 gives
    // "cab|2|1".
    retrato << QStringLiteral("cab|%1|%2")
                   .arg(textoDe(cab.fieldByName(QStringLiteral("ID_FMAPGTO")).value()),
                        textoDe(cab.fieldByName(QStringLiteral("ID_PARCELA")).value()));
    // ID_CTAREC, DOCUMENTO and INV_REFERENCIA are left out on purpose of the comparison:
    // escreveConta writes them back to the grid during the save, and they would otherwise read as
    // a change made by the user.
    linhas(QStringLiteral("grade"), &dados.CDSCONTA_RECEBER,
           {"DT_VENCTO", "VLR_CTAREC", "VLR_DEBITO", "ID_PORTADOR", "NSU_CARTAO", "DESC_FORMAPAGAMENTO"});
    linhas(QStringLiteral("pagamento"), &dados.cdsPagamentos,
           {"ID_FMANFCE", "ID_PARCELA", "VLR_PAGTO", "DESC_FORMAPAGAMENTO", "NUM_AUT"});
    linhas(QStringLiteral("receber"), receberTotal,
           {"DT_VENCTO", "VLR_CTAREC", "ID_PORTADOR", "NSU_CARTAO", "ID_FMANFCE", "ID_NUMPAG"});
    return retrato;
}

void LancaDebitoCreditoCliente(Transaction &transacao, const TNotaFinanceiro &nota, int idCtaRec,
                               Currency valor)
{
    // Only the refusal value fails the save; any other result is accepted. The refusal is raised
    // as a warning that carries the routine's own error text.
    if (shared::LancaCreditoClienteGasto(transacao, nota.idCliente, idCtaRec, valor,
                                         QStringLiteral("Venda NF-e pag. com crédito do cliente ") +
                                             TextoNumeroNota(nota.numero, nota.serie, nota.modelo)) ==
        shared::kRecusaCreditoCliente)
        throw TFalhaGravacao{shared::UltimoErroFinanceiro(), MessageKind::Warning};
}

void GravaBandeiraPagamento(Transaction &transacao, int idNumPag, int formaEnvio, const QString &posSerial,
                            const QString &numAut, int idAdministradora, int idBandeira)
{
    Query q(
        transacao.connection(),
        QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, "
                       "FORMA_ENVIO, POS_SERIAL) values (:P, :B, :A, :N, :F, :S)"),
        &transacao);
    q.param(QStringLiteral("P")).setInteger(idNumPag);
    // A key of 0 or less means the payment names no brand or administrator, and is stored as null.
    auto chave = [&](const char *n, int v) {
        if (v > 0)
            q.param(QString::fromLatin1(n)).setInteger(v);
        else
            q.param(QString::fromLatin1(n)).setNull();
    };
    chave("B", idBandeira);
    chave("A", idAdministradora);
    q.param(QStringLiteral("F")).setInteger(formaEnvio);
    // Blank text is stored as null and the rest trimmed, so a query need not tell "" from null.
    auto texto = [&](const char *n, const QString &v) {
        if (v.trimmed().isEmpty())
            q.param(QString::fromLatin1(n)).setNull();
        else
            q.param(QString::fromLatin1(n)).setString(v.trimmed());
    };
    texto("N", numAut);
    texto("S", posSerial);
    q.execute();
}

void GravaSaquePagamento(Transaction &transacao, int idNumPag, Currency valor)
{
    // gravaCartao calls this for each card payment without looking at the amount, so a payment
    // without a withdrawal ends here.
    if (valor <= Currency())
        return;
    Query q(
        transacao.connection(),
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE_SAQUE (ID_NUMPAG, VLR_SAQUE) values (:P, :V)"),
        &transacao);
    q.param(QStringLiteral("P")).setInteger(idNumPag);
    q.param(QStringLiteral("V")).setCurrency(valor);
    q.execute();
}

namespace lancamentos {

void Financeiro::Grava()
{
    const bool multiplas = ctx.utilizacaoFormaPagamento == QLatin1String("M");
    // A new invoice is posted whatever alterado would say; a recorded one only when its billing
    // differs from what was posted.
    if (!nota.nova && !alterado(multiplas))
        return;
    // The refusal comes before the first delete. The reversal in turn comes before the new
    // postings, since it takes every receivable linked to the invoice and would otherwise remove
    // the new ones as well.
    recusaRecebimentosDeFora();
    estornaAnteriores();
    // With a single form, plan 1 posts nothing here, yet the earlier postings have already been
    // reversed above.
    if (multiplas)
        lancaMultiplas();
    else if (inteiro(cab, "ID_PARCELA") != 1)
        lancaFormaUnica();
    // Must follow the postings, because it finds the receipts through the receivables they have
    // just linked to the invoice.
    marcaRecebimentosDaNota();
    // A recorded invoice whose cash-back payment is gone gives the whole of it back.
    const Currency cashAntes = TotalCashbackFormas(ctx.formasCashbackAbertura);
    if (!nota.nova && cashAntes > Currency()) {
        // Covers only cash-back that has disappeared: an invoice opened with 40 and saved with
        // none gets a credit of 40. When cash-back remains but its amount differs, lancaFormaUnica
        // or lancaMultiplas has already posted the difference.
        const bool semCashback = multiplas ? TotalCashbackPagamentos(dados, ctx) <= Currency()
                                           : ctx.descricaoFormaPagamento != QLatin1String("Cashback");
        if (semCashback)
            AjustaCashbackAlteracao(t, nota, cashAntes, Currency());
    }
}

// The services a products-only import of a DAV or a service-order DAV left out of the invoice become
// receivables of their own (not linked to the invoice), with the sale of services posted against
// the receivables account; a payment at sight, or a down payment due on the issue day, is received
// at once.
void Financeiro::ServicosImportados()
{
    const Currency total = dados.estado.cImportacaoDiferencaServicos;
    auto &itens = dados.cdsNFV_Item;
    auto &cr = dados.CDSCONTA_RECEBER;
    // Every condition must hold before anything is posted. The last ones guard the code below,
    // which reads the last item and the first row of the grid without checking again.
    if (ctx.origemImportacao < 0 || ctx.origemImportacao == 5 || ctx.origemImportacao == 9 ||
        total <= Currency() || ctx.gfrNatureza != QLatin1String("F") || ctx.emiteNFSe || !itens.active() ||
        itens.recordCount() == 0 || !cr.active() || cr.recordCount() == 0)
        return;
    // The last item alone decides the origin of the import; an origin other than "2" or "4" ends
    // the method.
    const int ultima = itens.recordCount() - 1;
    const QString origem = itens.valueAt(ultima, itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).index())
                               .toString()
                               .trimmed();
    const int tipo = origem == QLatin1String("2") ? 2 : origem == QLatin1String("4") ? 4 : 0;
    if (tipo == 0)
        return;
    const int idItem =
        itens.valueAt(ultima, itens.fieldByName(QStringLiteral("IMPORTACAO_ID")).index()).toInt();
    // The item's key is turned into the number of the document it belongs to. Document 1234 gives
    // "S001234" and, with instalments, "S001234-01", "S001234-02" and so on.
    const int documento = documentoDoItem(tipo, idItem);
    const QString doc = QStringLiteral("S%1").arg(documento, 6, 10, QLatin1Char('0'));
    const QString hist = (tipo == 2 ? QStringLiteral("Ref. Serviço importado do DAV ")
                                    : QStringLiteral("Ref. Serviço importado do DAV-OS ")) +
                         QString::number(documento);
    const int contaServicos =
        shared::financeiro::ContaDoParametro(t.connection(), QStringLiteral("CTA_VENDA_SERV"));
    cr.checkBrowseMode();
    // Read once from the current row and used for every receivable made below; portadorDa turns a
    // value under 1 into 1.
    const int portador = portadorDa(cr);
    // Invoice 123 with sequence 1 gives "D" followed by "0000000000012301", that is, sixteen
    // digits after the letter. The "D" keeps these receivables out of the "N..." prefix by which
    // estornaAnteriores adds up the invoice's own.
    const auto referencia = [&](int n) {
        const QString base = QString(17, QLatin1Char('0')) + QString::number(nota.numero) +
                             QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        return QLatin1Char('D') + base.right(16);
    };
    const QString nomeForma = nomeCurto(ctx.descricaoFormaPagamento);
    if (ctx.nParcelasPlano != 0) {
        // Each instalment takes its share; the last one the cents the division leaves over.
        const Currency parcela = (total / Currency(ctx.nParcelasPlano)).rounded(2);
        // The rows above 0 are counted beforehand so that the loop can recognise the last one.
        // With a total of 100 in 3 instalments, `parcela` is 33.33; the first two take 33.33 each
        // and the last takes 100 - 66.66 = 33.34.
        int posiveis = 0;
        for (int i = 0; i < cr.recordCount(); ++i)
            if (cr.valueAt(i, cr.fieldByName(QStringLiteral("VLR_CTAREC")).index()).value<Currency>() >
                Currency())
                ++posiveis;
        int contador = 0;
        Currency lancado;
        for (int i = 0; i < cr.recordCount(); ++i) {
            // setRecNo counts from 1 while valueAt counts from 0. The row has to be made current
            // because valor, data, inteiro and gravaContaReceber read the current record.
            cr.setRecNo(i + 1);
            if (valor(cr, "VLR_CTAREC") <= Currency())
                continue;
            ++contador;
            // The remainder goes to the last positive row only when there are as many positive
            // rows as the plan has instalments.
            const bool ultimaParcela = contador == posiveis && posiveis == ctx.nParcelasPlano;
            const Currency v = ultimaParcela ? total - lancado : parcela;
            lancado += v;
            // A tiny total can round to nothing: 0.01 in 3 gives 0.00, 0.00 and 0.01. The empty
            // shares are skipped after the counter has moved, so the only receivable made ends in
            // "-03".
            if (v <= Currency())
                continue;
            // The 0 passed as the invoice key leaves the receivable unlinked, so contasAnteriores
            // and marcaRecebimentosDaNota do not see it.
            const int id = gravaContaReceber(
                cr, portador, v, doc + QStringLiteral("-%1").arg(contador, 2, 10, QLatin1Char('0')), hist,
                QStringLiteral("D"), referencia(contador), 0, QString(), QString());
            // Credit and debit take the same `v`, so each instalment's pair balances by itself,
            // whatever the rounding.
            vinculaServico(id, movimento(contaServicos, QStringLiteral("C"), v, hist));
            vinculaServico(id, movimento(contaReceber, QStringLiteral("D"), v, hist));
            // Only the first row of the grid can be the down payment, and only if it is due
            // exactly on the issue date.
            if (i == 0 && ctx.planoComEntrada && data(cr, "DT_VENCTO") == nota.emissao) {
                const int idConta = inteiro(cr, "ID_conta");
                QString histBanco = hist;
                // A bank account of 1 or more gets a history naming the payment means, the invoice
                // and the customer; money taken in cash keeps the services' history.
                if (idConta >= 1) {
                    const auto &pg = dados.cdsPagamentos;
                    const QString meio =
                        pg.active() && pg.recordCount() > 0 ? texto(pg, "MEIO_PAGTO") : QString();
                    histBanco = QStringLiteral("Rec. ") + shared::AbreviaFormaPagamento(meio, QString()) +
                                QStringLiteral(" Venda NF ") + textoNumero + QLatin1Char('-') + nomeCliente;
                }
                recebe(id, idConta, v, QString(), histBanco, true);
            }
        }
        return;
    }
    // A plan of 0 instalments makes one receivable for the whole total, with the dates and bank
    // account of the first row, and settles it right away.
    cr.first();
    const int id = gravaContaReceber(cr, portador, total, doc, hist, QStringLiteral("D"), referencia(1), 0,
                                     QString(), QString());
    const int idConta = inteiro(cr, "ID_conta");
    // The settlement comes first because it answers the account that the bank movement below
    // needs.
    const int contaMov = baixa(id, idConta, total, QString());
    int contaDebito = contaCaixa;
    // Without a bank account the receivables debit is posted here and left unlinked, and the
    // linked debit further down falls on the cash account. With one, the linked debit is the only
    // one and falls on receivables.
    if (idConta < 1) {
        movimento(contaReceber, QStringLiteral("D"), total, hist);
    } else {
        shared::LancaMovimentoBancario(t, idConta, contaMov, contaReceber,
                                       QStringLiteral("Rec. ") + nomeForma + QStringLiteral("Venda NF ") +
                                           textoNumero + QLatin1Char('-') + nomeCliente,
                                       QStringLiteral("C"), QStringLiteral("R"), total, QDate::currentDate());
        // The money went to the bank: the sale's debit is on the receivables account, not the cash.
        contaDebito = contaReceber;
    }
    vincula(id, movimento(contaServicos, QStringLiteral("C"), total, hist));
    vincula(id, movimento(contaDebito, QStringLiteral("D"), total, hist));
}

std::vector<int> Financeiro::contasAnteriores()
{
    // The ascending key matters to estornaAnteriores, which takes the sale's pair from the first
    // receivable that has a linked movement.
    return inteiros(
        t, QStringLiteral("select ID_CTAREC from TB_NFV_CTAREC where ID_NFVENDA = :ID order by ID_CTAREC"),
        nota.id);
}

// A recorded invoice keeps its postings when nothing of its billing changed.
bool Financeiro::alterado(bool multiplas)
{
    // Any of these alone forces a new posting. The check below compares only row counts, so a
    // change of amounts that keeps the count must arrive through ctx.financeiroAlterado.
    if (ctx.financeiroAlterado || nota.idCliente != ctx.idClienteCarregado ||
        dados.estado.dblPlanoContas != ctx.idPlanoContasCarregado)
        return true;
    // Rows of 0 or less are not counted, since instalments without value are not posted. A grid of
    // 50, 50 and 0 counts 2 and matches two linked receivables.
    int linhas = 0;
    const ClientDataSet *grade = multiplas ? ctx.receberTotal : &dados.CDSCONTA_RECEBER;
    if (grade && grade->active())
        for (int i = 0; i < grade->recordCount(); ++i)
            if (grade->valueAt(i, grade->fieldByName(QStringLiteral("VLR_CTAREC")).index())
                    .value<Currency>() > Currency())
                ++linhas;
    return linhas != int(contasAnteriores().size());
}

int Financeiro::movimento(int conta, const QString &tipo, Currency v, const QString &historico)
{
    // The history is cut to 60 characters here, so callers may pass longer text; date and time
    // come from the server.
    const int id = shared::InsereMovimentoDiario(t.connection(), conta, horaServidor(),
                                                 platform::TDateTime::fromDate(dataServidor()),
                                                 historico.left(60), tipo, v, -1, QString(), &t);
    // Throwing here means the key returned is above 0, and callers link it without a test of their
    // own.
    if (id <= 0)
        throw TFalhaGravacao{QString(), MessageKind::Error,
                             QStringLiteral("O sistema não gravou o lançamento no movimento diário.")};
    return id;
}

void Financeiro::vincula(int idCtaRec, int idMovto)
{
    // The database's text goes both into the message shown and into the error field, whereas
    // vinculaServico leaves the message empty.
    if (!shared::VinculaMovimentoContaReceber(t, idCtaRec, idMovto))
        throw TFalhaGravacao{QStringLiteral("Erro na gravação da tabela TB_CTAREC_MOVTO.\r\n") +
                                 shared::UltimoErroFinanceiro(),
                             MessageKind::Error, shared::UltimoErroFinanceiro()};
}

// A receipt the invoice's save did not make (the cashier's, in the receivables) is money the customer
// paid: the billing of the invoice does not change while it stands, or the reversal would give it
// back and reopen the instalment.
void Financeiro::recusaRecebimentosDeFora()
{
    if (nota.nova)
        return;
    // A receipt counts as the invoice's own only if ID_NFVENDA_ORIGEM holds this invoice's key,
    // which marcaRecebimentosDaNota writes. The coalesce makes a null origin count as foreign; a
    // plain <> would leave null rows out and let the change through.
    Query q(t.connection(),
            QStringLiteral("select first 1 R.DOCUMENTO from TB_NFV_CTAREC L join TB_CTAREC_BAIXA B on "
                           "B.ID_CTAREC = L.ID_CTAREC join TB_CONTA_RECEBER R on R.ID_CTAREC = L.ID_CTAREC "
                           "where L.ID_NFVENDA = :ID and coalesce(B.ID_NFVENDA_ORIGEM, 0) <> :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(nota.id);
    q.open();
    if (q.eof())
        return;
    const QString documento = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    throw TFalhaGravacao{
        QStringLiteral("O faturamento da nota não pode ser alterado: a parcela %1 já foi recebida no "
                       "Contas a Receber.\rEstorne o recebimento no Contas a Receber antes de alterar "
                       "a forma de pagamento, o parcelamento ou as parcelas.")
            .arg(documento),
        MessageKind::Warning, QString()};
}

// The receipts this save made (what was paid at once) are marked as the invoice's own.
void Financeiro::marcaRecebimentosDaNota()
{
    // Only receipts without an origin are marked, so one that already carries an origin keeps it.
    // Skipping this step would make recusaRecebimentosDeFora refuse the next change, taking the
    // save's own receipts for the cashier's.
    executa(
        t,
        QStringLiteral("update TB_CTAREC_BAIXA set ID_NFVENDA_ORIGEM = :ID where ID_NFVENDA_ORIGEM is "
                       "null and ID_CTAREC in (select ID_CTAREC from TB_NFV_CTAREC where ID_NFVENDA = "
                       ":ID)"),
        [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(nota.id); },
        QStringLiteral("Erro na gravação da tabela de recebimentos."));
}

} // namespace lancamentos

void GravaServicosImportadosNFVenda(TDadosNFVenda &dados, Transaction &transacao,
                                    const TContextoGravacaoNFVenda &contexto, const TNotaFinanceiro &nota)
{
    // Runs apart from Grava, so the outcome of alterado does not decide it; the method's own
    // opening conditions do.
    executaFinanceiro(dados, transacao, contexto, nota, &Financeiro::ServicosImportados);
}

void GravaFinanceiroNFVenda(TDadosNFVenda &dados, Transaction &transacao,
                            const TContextoGravacaoNFVenda &contexto, const TNotaFinanceiro &nota)
{
    executaFinanceiro(dados, transacao, contexto, nota, &Financeiro::Grava);
}

} // namespace tavil::backoffice::sale_save
