/*
 * Checks a sale invoice before it is saved and answers at the first rule it breaks, with a message
 * and often the name of the control concerned. The checks run from the header fields through
 * billing, dates, stock and the recipient to the single lines, and end with the card payments.
 * Several steps change the invoice's data on the way, such as the ST calculation, the spreading of
 * expenses, the removal of the vehicle's data and the addition of interest, so their order
 * matters. Some steps also ask the user a question or request a supervisor's release.
 */
#include "backoffice/documents/sale/save/conferencia_nfvenda_apoio.h"
#include "platform/core/format.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice::sale_save {

TResultadoConferencia ConfereNFVenda(TDadosNFVenda &dados, Connection &conexao,
                                     const TContextoGravacaoNFVenda &ctx, const QDate &hoje)
{
    auto &cab = dados.CDSNFVENDA;
    auto &itens = dados.cdsNFV_Item;
    const auto &e = dados.estado;
    cab.checkBrowseMode();
    itens.checkBrowseMode();

    // Tag 0 is a new invoice and 1 an edited one, as the checks below rely on; anything higher has
    // already been through a save.
    if (e.Tag > 1)
        return informa(QStringLiteral("Não é possível gravar. \rNota fiscal já gravada anteriormente."));
    // The lines' ST from their last purchases, silently.
    if (ctx.calculaSTHabilitado &&
        shared::LeParametro(conexao, QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT")) == QLatin1String("S"))
        btnCalculaSTClick(dados, conexao, false);
    if (ctx.textoCliente.trimmed().isEmpty())
        return falha(campoPreenchido(ctx.legendaCliente), QStringLiteral("EditCliente"));
    if (ctx.textoSerieModelo.trimmed().isEmpty())
        return falha(campoSelecionado(QStringLiteral("Série/Modelo")), QStringLiteral("dblSerieModelo"));
    // The main CFOP says whether the operation is internal, interstate or abroad: the document needs it.
    if (e.EditCFOP.trimmed().isEmpty())
        return falha(campoPreenchido(QStringLiteral("CFOP")), QStringLiteral("EditNatOperacao"));

    const QDate emissao = data(cab, "DT_EMISSAO");
    // An invoice without its issue date would be written with none.
    if (!emissao.isValid())
        return falha(campoPreenchido(QStringLiteral("Data de Emissão")), QStringLiteral("KvDBEditDtEmissao"));
    const QDate saida = data(cab, "DT_SAIDA");
    const bool temHora = !cab.fieldByName(QStringLiteral("HR_SAIDA")).isNull();
    // Exit date and exit time go together: both filled or both empty. Leaving the two empty is
    // accepted, and the later exit checks are then skipped.
    if (saida.isValid() && !temHora)
        return falha(QStringLiteral("A Data de Saída está preenchida, preencha a Hora de Saída."),
                     QStringLiteral("KvDBEditHrSaida"));
    if (!saida.isValid() && temHora)
        return falha(QStringLiteral("A Hora de Saída está preenchida, preencha a Data de Saída."),
                     QStringLiteral("KvDBEditDtSaida"));
    // The same day is accepted. The validity test comes first because an empty exit date is
    // allowed and must not be compared.
    if (saida.isValid() && saida < emissao)
        return falha(QStringLiteral("A data de emissão não pode ser maior que a data de Saída."),
                     QStringLiteral("KvDBEditDtEmissao"));

    // A cloned invoice with lots needs the quantities typed again.
    if (ctx.notaClonadaComLote) {
        const int kQtd = itens.fieldByName(QStringLiteral("QTD_ITEM")).index();
        // Every line is looked at, not only those sold by lot, so a single zero quantity anywhere
        // in a cloned invoice stops the save.
        for (int i = 0; i < itens.recordCount(); ++i)
            if (itens.valueAt(i, kQtd).value<Currency>() == Currency())
                return informa(QStringLiteral(
                    "Nota clonada. Informe as quantidades para os itens controlados por lote."));
    }

    if (!ConfereLocaisDosItens(dados, ctx))
        return informa(
            QStringLiteral("Alguns produtos informados possuem controle de Locais, porém não estão com "
                           "essa informação definida. Verifique!"));

    const Currency total = valor(cab, "VLR_TOTAL");
    if (total < Currency())
        return falha(QStringLiteral("Desconto maior que o total dos produtos."),
                     QStringLiteral("KvDBEditDesconto"));
    if (total > Currency(999999999))
        return falha(QStringLiteral("Valor total da nota inválido."), QStringLiteral("KvDBEditTotalProd"));
    // A zero invoice passes, unless the complement-origin picker is open without a choice.
    if (total.rounded(2) == Currency() && ctx.pesquisaOrigemAberta && ctx.idNFComplementada == 0)
        return falha(QStringLiteral("Nota fiscal com valor zerado."), QStringLiteral("BitBtnAlterar"));

    // Billing.
    bool importadoCupom = false;
    const int campoImp = itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).index();
    // One line imported with type 1 is enough to skip the whole billing block for the invoice,
    // including the credit, cash-back and instalment checks.
    for (int i = 0; i < itens.recordCount(); ++i)
        if (itens.valueAt(i, campoImp).toString() == QLatin1String("1"))
            importadoCupom = true;
    const bool varias = ctx.utilizacaoFormaPagamento == QLatin1String("M");
    // A pre-invoice skips billing as well, unless it is a conditional one.
    if (ctx.gfrNatureza == QLatin1String("F") && !importadoCupom &&
        (!e.Prefatura || e.Prefatura_Condicional)) {
        if (ctx.textoFormaPagamento.isEmpty())
            return falha(campoPreenchido(QStringLiteral("fatura")), QStringLiteral("dblFormaPagtoSis"));
        if (ctx.textoParcelamento.isEmpty())
            return falha(campoPreenchido(QStringLiteral("parcelamento")), QStringLiteral("dblParcelamento"));

        const int idCliente = inteiro(cab, "ID_CLIENTE");
        const int idForma = inteiro(cab, "ID_FMAPGTO");
        // A customer flagged as a risk may not start buying on credit, but an edited invoice that
        // already was on credit for the same customer may stay so. For example, form 3 loaded and
        // kept passes, while a change from another form to 3, or a change of customer, is refused.
        if (idCliente > 0 && leCliente(conexao, idCliente).perfilRisco == QLatin1String("S")) {
            bool recusa = false;
            if (!varias) {
                recusa = idForma == 3 && (e.Tag == 0 || idForma != ctx.idFormaPagamentoCarregada ||
                                          idCliente != ctx.idClienteCarregado);
            } else {
                // With several payments the forms carry the codes of ID_FMANFCE, where credit is
                // 5, not the 3 used by the header's ID_FMAPGTO. One credit row among them is
                // enough.
                const auto &pg = dados.cdsPagamentos;
                const int k = pg.fieldByName(QStringLiteral("ID_FMANFCE")).index();
                bool prazo = false;
                for (int i = 0; pg.active() && i < pg.recordCount(); ++i)
                    if (pg.valueAt(i, k).toInt() == 5)
                        prazo = true;
                recusa =
                    prazo && !(e.Tag != 0 && ctx.multiplasTinhaPrazo && idCliente == ctx.idClienteCarregado);
            }
            if (recusa)
                return informa(QStringLiteral("Forma de Pagamento Prazo não permitida para esse Cliente."),
                               QStringLiteral("dblFormaPagtoSis"));
        }

        // Store credit.
        if (ctx.descricaoFormaPagamento.compare(QStringLiteral("Crédito Loja"), Qt::CaseInsensitive) == 0) {
            // An edited invoice has already used part of the credit, so only the increase has to
            // fit in the balance. With 100.00 used before and a new total of 150.00, a balance of
            // 40.00 is refused and one of 50.00 passes.
            if (e.Tag != 0) {
                Query q(conexao, QStringLiteral("select sum(TCC.VLR_DEBITO) from TB_CRED_CLI TCC left join "
                                                "TB_NFV_CTAREC TNC on TNC.ID_CTAREC = TCC.ID_CTAREC where "
                                                "TNC.ID_NFVENDA = :ID"));
                q.param(QStringLiteral("ID")).setInteger(inteiro(cab, "ID_NFVENDA"));
                q.open();
                // A sum over no rows still returns one row, holding null, so the null test is what
                // turns "nothing used" into zero.
                const Currency usado = q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
                if (ctx.valorCreditoCliente < total - usado)
                    return informa(
                        QStringLiteral("O valor total da nota foi alterado e o valor da diferença excede "
                                       "o valor do crédito do cliente.\rCrédito do cliente R$: %1")
                            .arg(platform::FormatFloat(QStringLiteral("0.00"), ctx.valorCreditoCliente)));
            } else if (total > ctx.valorCreditoCliente) {
                return informa(
                    QStringLiteral("O valor do pagamento excede o valor do crédito do cliente.\rCrédito "
                                   "do cliente R$: %1")
                        .arg(platform::FormatFloat(QStringLiteral("0.00"), ctx.valorCreditoCliente)));
            }
        }

        if (!cashbackAceito(dados, conexao, ctx, leCliente(conexao, idCliente).idCashback))
            return falha(QString());

        auto &cr = dados.CDSCONTA_RECEBER;
        const int linhasGrade = cr.active() ? cr.recordCount() : 0;
        // A plan without a known number of instalments (0) is not compared with the grid.
        if (ctx.nParcelasPlano >= 1 && ctx.nParcelasPlano != linhasGrade)
            return falha(QStringLiteral("Verifique o número de parcelas."),
                         QStringLiteral("dblParcelamento"));
        const bool semPagamentos = !dados.cdsPagamentos.active() || dados.cdsPagamentos.isEmpty();
        // Plan 1 together with no payment rows means nothing is billed, so the grid has to be
        // empty. If there are payment rows, the invoice goes through the full comparison below
        // even on plan 1.
        if (inteiro(cab, "ID_PARCELA") == 1 && semPagamentos) {
            if (linhasGrade > 0)
                return falha(QStringLiteral("Para o tipo de parcelamento \"Nenhum\" não é permitido gravar "
                                            "parcelas."),
                             QStringLiteral("dblParcelamento"));
        } else {
            // A plan with interest: the interest goes to the header's expenses, not the lines'.
            if (!varias && ctx.percentJurosPlano > Currency::fromRaw(1000))
                RateiaDespesasItens(dados);
            const Grade g = somaGrade(cr, emissao);
            if (g.vencimentoAntesEmissao)
                return falha(QStringLiteral("Data de parcela menor que a data de emissão da nota."),
                             QStringLiteral("DBGridFatura"));
            // The billed amount is the invoice total without the interest an earlier press added, less the
            // relieved ICMS when the setting says so, aligned with the total when a cent apart, plus the
            // instalments' interest as the grid was generated with it (the plan's percentage, or each
            // payment's); a grid one or two cents off by the instalments' rounding wins.
            const Currency semJuros = total - e.jurosNoTotal;
            // Starting from the total without earlier interest keeps a second press from counting
            // it twice. A total of 110.00 holding 10.00 of interest gives 100.00; relieved ICMS of
            // 5.00 brings it to 95.00, and the interest is then worked out on that.
            Currency fatura = semJuros;
            if (e.FNFe_Substrair_ICMS_Deson == QLatin1String("S"))
                fatura -= e.somasImpostos.icmsDesonerado;
            fatura = shared::AcertaCentavoTotal(semJuros, fatura);
            // With the agreement's discount accepted, the relief is undone and the invoice is
            // billed at the full amount without interest.
            if (ctx.adereDescontoConvenio && semJuros != fatura)
                fatura = semJuros;
            fatura += JurosDoFaturamento(dados, ctx, fatura);
            const bool juros = (!varias && ctx.percentJurosPlano > Currency()) ||
                               (dados.cdsJurosParcelamento.active() && !dados.cdsJurosParcelamento.isEmpty());
            const Currency dif = (g.soma - fatura).abs();
            // Only an exact gap of 0.01 or 0.02 is forgiven, and only when there is interest: a
            // grid of 100.02 against 100.00 passes, 100.03 does not. Without interest the two
            // amounts must agree to the cent.
            if (juros && (dif == Currency::fromRaw(100) || dif == Currency::fromRaw(200)))
                fatura = g.soma;
            if (fatura.rounded(2) != g.soma.rounded(2)) {
                // Payments already taken at the integrated TEF fix the invoice's amounts.
                if (ctx.pagamentosTEFTravados)
                    return informa(MensagemPagamentoTEFRealizado(ctx));
                // The window generates the instalments again for the plan chosen.
                TResultadoConferencia r =
                    falha(QStringLiteral("O valor total da nota é diferente do total das parcelas. "),
                          QStringLiteral("dblParcelamento"));
                // This flag is set only for a plain mismatch. When terminal payments are locked,
                // the return above comes first, so the instalments are not generated again.
                r.refazParcelas = true;
                return r;
            }
        }
    }

    // The check stands outside the billing block, so it also reaches invoices that skipped
    // billing. The setting is read first, and the payments are examined only when it is on.
    if (shared::LeParametro(conexao, QStringLiteral("GERAR_REGISTRO_1601")) == QLatin1String("S") &&
        !registro1601Completo(dados, conexao, ctx))
        return falha(shared::MensagemPlanoSemAgente1601());

    // Issue date against the server's date.
    if (emissao > hoje)
        return falha(
            QStringLiteral("Data maior que a atual.(%1)").arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))),
            QStringLiteral("KvDBEditDtEmissao"));
    // Exactly 90 days back is still accepted; the 91st day is refused.
    if (emissao.daysTo(hoje) > 90)
        return falha(QStringLiteral("Data de emissão inferior a 90 dias."),
                     QStringLiteral("KvDBEditDtEmissao"));

    // Later invoices of the series.
    {
        Query q(
            conexao,
            QStringLiteral("select max(DT_EMISSAO) from TB_NFVENDA where NF_SERIE = :S and NF_MODELO = :M"));
        q.param(QStringLiteral("S")).setString(ctx.serie);
        q.param(QStringLiteral("M")).setString(ctx.modelo);
        q.open();
        // A series without invoices gives a null maximum and raises no question. Otherwise the
        // default button is No, and any answer but Yes ends the save with an empty message, since
        // the user has just been asked.
        if (!q.eof() && !q.field(0).isNull() && q.field(0).asDate() > emissao &&
            shared::CaixaMensagem(
                QStringLiteral("Atenção ! Existe(m) nota(s) emitida(s) com data superior a informada "
                               "no campo emissão.\r\nDeseja prosseguir?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconInformation | platform::MbDefButton2) !=
                platform::AnswerYes)
            return falha(QString());
    }

    // A customer without a registration date passes. The record read here is used again further
    // down for the CPF or CNPJ check.
    const Cliente cliente = leCliente(conexao, inteiro(cab, "ID_CLIENTE"));
    if (cliente.cadastro.isValid() && cliente.cadastro > emissao)
        return informa(
            QStringLiteral("Não é possível informar uma data de emissão menor que a data de cadastro do "
                           "cliente."));

    // A return gives back exactly the lots it took: the lots of each line of a product sold by lot add up to
    // its quantity.
    const bool devolucao =
        !e.EditCFOP.trimmed().isEmpty() && shared::CfopEhDevolucao(conexao, nullptr, e.EditCFOP.trimmed());
    // Besides a return CFOP, an import type above 1 on the last line also brings in the lot check.
    // Only the last line is looked at for this.
    bool ultimaImportada = false;
    if (itens.recordCount() > 0) {
        itens.last();
        ultimaImportada = inteiro(itens, "IMPORTACAO_TIPO") > 1;
    }
    if (devolucao || ultimaImportada) {
        const auto &lotes = dados.cdsLoteNFVenda;
        for (int i = 0; i < itens.recordCount(); ++i) {
            // The field reads below work on the current record, so the loop has to move the
            // dataset itself; record numbers start at 1.
            itens.setRecNo(i + 1);
            Query q(conexao,
                    QStringLiteral(
                        "select CONTROLA_LOTE_VENDA from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
            q.param(QStringLiteral("ID")).setInteger(inteiro(itens, "ID_IDENTIFICADOR"));
            q.open();
            if (q.eof() || q.field(0).isNull() || q.field(0).asString().trimmed() != QLatin1String("S"))
                continue;
            // With no lots loaded the sum stays zero, so a lot-controlled line with any quantity
            // is refused. A line of 5 passes with lots of 2 and 3, and is refused with 2 and 2.
            Currency soma;
            for (int k = 0; lotes.active() && k < lotes.recordCount(); ++k)
                if (lotes.valueAt(k, lotes.fieldByName(QStringLiteral("NUM_ITEM")).index()).toInt() ==
                    inteiro(itens, "NUM_ITEM"))
                    soma += lotes.valueAt(k, lotes.fieldByName(QStringLiteral("QTIDADE")).index())
                                .value<Currency>();
            if (soma != valor(itens, "QTD_ITEM"))
                return informa(
                    QStringLiteral("A quantidade do item deve ser igual a quantidade de lotes. \r\nAbra os "
                                   "itens e ajuste as quantidades de lote a serem devolvidas."));
        }
    }

    // An interstate NF-e carries no plate nor vehicle state: they are removed, with a notice.
    if (e.EditCFOP.startsWith(QLatin1Char('6')) && ctx.modelo == QLatin1String("55") &&
        e.sNFeVersao == QLatin1String("4.00") &&
        (!texto(cab, "PLA_VEICULO").trimmed().isEmpty() || !texto(cab, "UF_VEICULO").isEmpty())) {
        shared::MostraMensagem(
            QStringLiteral("Conforme regras de validação da NFe, não é permitido informar Placa e "
                           "UF da transportadora para vendas interestaduais.\r\r\nEssas "
                           "informações serão removidas da NFe!"),
            platform::MessageKind::Information);
        // The fields are cleared at once, so they stay empty in the invoice even if one of the
        // checks below refuses the save.
        cab.edit();
        cab.fieldByName(QStringLiteral("PLA_VEICULO")).clear();
        cab.fieldByName(QStringLiteral("UF_VEICULO")).clear();
        cab.post();
    }

    // Items of an NF-e are imported only for an operation in person outside the store.
    if (ctx.origemImportacao == 6 && !texto(cab, "IND_PRES").startsWith(QLatin1Char('5')))
        return informa(QStringLiteral("Somente é permitida importação de NFe para Indicador de Presença 5 - "
                                      "Operação presencial, fora do estabelecimento"),
                       QStringLiteral("dbcbxIND_PRES"));

    // An operation outside the store refers to the invoice it follows: recorded, chosen in a picker or typed
    // by hand.
    const bool referenciado = ctx.temDocumentoReferenciado || (dados.CDSNFVENDA_VINCULO_MANUAL.active() &&
                                                               !dados.CDSNFVENDA_VINCULO_MANUAL.isEmpty());
    // The database is asked only when the window holds no reference, so links recorded earlier are
    // enough for an edited invoice.
    if (texto(cab, "IND_PRES").startsWith(QLatin1Char('5')) && !referenciado) {
        Query q(conexao, QStringLiteral("select first 1 1 from V_NFVENDA_VINCULO where ID_NFVENDA = :ID"));
        q.param(QStringLiteral("ID")).setInteger(inteiro(cab, "ID_NFVENDA"));
        q.open();
        if (q.eof())
            return informa(
                QStringLiteral("Para NF-e com Operação presencial fora do estabelecimento, deve ser "
                               "informada Nota Fiscal referenciada."),
                QStringLiteral("bitbtnImportar"));
    }

    // Exit date window: 90 days back, 30 ahead.
    if (saida.isValid()) {
        if (saida.daysTo(hoje) > 90)
            return falha(QStringLiteral("Data menor que a permitida (90 dia(s))"),
                         QStringLiteral("KvDBEditDtSaida"));
        // The count is negative for a past date, so this test concerns future exits only. With
        // today at 10 March, 9 April is 30 days ahead and passes, while 10 April is refused.
        if (hoje.daysTo(saida) > 30)
            return falha(QStringLiteral("Data maior que a permitida (30 dia(s))"),
                         QStringLiteral("KvDBEditDtSaida"));
    }

    // A printed-form series: the stock of the lines and the model 1 of a store already on NF-e; an NF-e
    // series: the recipient's CPF or CNPJ.
    if (ctx.modelo != QLatin1String("55")) {
        // An empty text means the stock is enough; otherwise the text is itself the message shown.
        const QString semEstoque = estoqueInsuficiente(dados, conexao, ctx);
        if (!semEstoque.isEmpty())
            return falha(semEstoque);
        if (produtoEmModelo1ComNFe(dados, conexao, ctx))
            return falha(QStringLiteral("Emitente com NFe em ambiente de produção.\rPara lançamento de "
                                        "produtos é permitido apenas no modelo 55."));
    } else if (cliente.cpf.isEmpty() && cliente.cnpj.isEmpty() && cliente.uf != QLatin1String("EX"))
        return falha(QStringLiteral("Não é possível emitir NFe para cliente brasileiro sem CPF/CNPJ."),
                     QStringLiteral("EditCliente"));

    const QString frete = texto(cab, "TIPO_FRETE");
    if (frete.isEmpty())
        return falha(campoSelecionado(QStringLiteral("Frete")), QStringLiteral("ComboBoxFrete"));
    // Freight type 9 means no transport, so a carrier chosen together with it is a contradiction.
    if (frete == QLatin1String("9") && inteiro(cab, "ID_TRANSPORTA") >= 1)
        return falha(
            QStringLiteral("Não pode ser informado transportador para Frete por conta = Nenhum, verifique."),
            QStringLiteral("ComboBoxFrete"));
    // The recipient's section holds the IE indicator: its button is pressed to show it.
    if (!ctx.contribuinte && !e.NaoContribuinte1 && !e.Isento1) {
        TResultadoConferencia r =
            falha(QStringLiteral("Informe a situação do cliente no campo Inscrição Estadual."));
        r.alternaDestinatario = true;
        return r;
    }

    // Per line: tax situation and CFOP.
    const shared::TOpcaoSimples simples = shared::OpcaoSimplesEmitente(conexao);
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        // A line without a product identifier skips every check in this loop, the CFOP one
        // included.
        if (inteiro(itens, "ID_IDENTIFICADOR") <= 0)
            continue;
        // Item type 9 is a service. It is excused from the CSOSN, CST and printed-form checks, but
        // its CFOP must still exist.
        const bool servico = inteiro(itens, "ID_TIPO_ITEM") == 9;
        // A product sold by serial needs its serial when the CFOP writes stock off.
        {
            Query g(conexao,
                    QStringLiteral("select E.GRADE_SERIE from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on "
                                   "E.ID_ESTOQUE = I.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID"));
            g.param(QStringLiteral("ID")).setInteger(inteiro(itens, "ID_IDENTIFICADOR"));
            g.open();
            if (!g.eof() && !g.field(0).isNull() && g.field(0).asString().trimmed() == QLatin1String("S")) {
                const int numItem = inteiro(itens, "NUM_ITEM");
                bool temSerial = false;
                const auto &seriais = dados.CDSNFV_SERIAL;
                const int kNum = seriais.fieldByName(QStringLiteral("NUM_ITEM")).index();
                // The search stops at the first serial of the line, so one serial is enough
                // whatever the quantity.
                for (int k = 0; seriais.active() && k < seriais.recordCount() && !temSerial; ++k)
                    temSerial = seriais.valueAt(k, kNum).toInt() == numItem;
                // The stock rule of the CFOP is looked up only for a line with no serial, which
                // spares a call for the others.
                if (!temSerial &&
                    shared::TipoBaixaEstoqueCFOP(texto(itens, "CFOP"), conexao) == QLatin1String("S"))
                    return falhaPressiona(QStringLiteral("Informe o serial para o item lançado."),
                                          QStringLiteral("BitBtnAlterar"));
            }
        }
        // The CSOSN is required according to both the store's option and its CRT, while the CST
        // below depends on the option alone.
        if (!servico && shared::TributacaoPeloSimples(simples, e.FEmitente_CRT) &&
            texto(itens, "CSOSN").isEmpty())
            return falha(
                campoPreenchido(QStringLiteral("CSOSN\rInforme-o através da tela de lançamento de itens.")),
                QStringLiteral("BitBtnAlterar"));
        if (!servico && simples == shared::TOpcaoSimples::NaoOptante && texto(itens, "CST").isEmpty())
            return falha(
                campoPreenchido(QStringLiteral("CST\rInforme-o através da tela de lançamento de itens.")),
                QStringLiteral("BitBtnAlterar"));
        // The NF-e declares a sale's IPI only in the line's IPI group, which needs the IPI tax situation:
        // without it the value would count in the document's total and payments and in no IPI, and the
        // authority refuses the document. (A return carries the IPI of the document it returns, declared
        // as returned IPI when the store pays none.)
        if (ctx.modelo == QLatin1String("55") && !devolucao && valor(itens, "VLR_IPI") > Currency() &&
            texto(itens, "CST_IPI").trimmed().isEmpty()) {
            const QString descricao = texto(itens, "DESCRICAO").trimmed();
            return falha(QStringLiteral("O item %1 tem valor de IPI sem a CST do IPI.\rInforme a CST do IPI "
                                        "através da tela de lançamento de itens, ou retire o valor do IPI.")
                             .arg(QString::number(inteiro(itens, "ID_IDENTIFICADOR")) +
                                  (descricao.isEmpty() ? QString() : QStringLiteral(" - ") + descricao)),
                         QStringLiteral("BitBtnAlterar"));
        }
        Query q(conexao, QStringLiteral("select EST_BX from TB_CFOP_SIS where CFOP = :CFOP"));
        q.param(QStringLiteral("CFOP")).setString(texto(itens, "CFOP"));
        q.open();
        // Only the existence of the CFOP in the table counts here; the value selected is not used.
        if (q.eof())
            return falha(
                QStringLiteral("CFOP inválido: %1.\rPara maiores informações, consulte seu contabilista.")
                    .arg(texto(itens, "CFOP")),
                QStringLiteral("BitBtnAlterar"));
        // Printed forms are not used beside a fiscal printer or NF-e in the states that allow them at all.
        if (ctx.modelo != QLatin1String("55") && !servico && !shared::UFPermiteNotaFormulario()) {
            if (shared::ExisteImpressoraFiscalAtiva())
                return falha(QStringLiteral("Não permitido NFs em Formulário (impressora matricial) para uso "
                                            "em conjunto com ECF."),
                             QStringLiteral("dblSerieModelo"));
            if (shared::ExisteSerieNFeAtiva(QString(), QString()))
                return falha(QStringLiteral("Não permitido NFs em Formulário (impressora matricial) para uso "
                                            "em conjunto com NF-e."),
                             QStringLiteral("dblSerieModelo"));
        }
    }

    // A return names the document it returns.
    if (devolucao && e.Tag == 0 && !referenciado && !ctx.complemento) {
        bool temOrigem = false;
        for (int i = 0; i < itens.recordCount() && !temOrigem; ++i) {
            itens.setRecNo(i + 1);
            temOrigem = inteiro(itens, "DEV_ID_NFCOMPRA") > 0;
        }
        // The link to a returned purchase is accepted from any line, but the link to a returned
        // item is read from the last line only.
        if (!temOrigem && itens.recordCount() > 0) {
            itens.last();
            temOrigem = !itens.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).isNull();
        }
        if (!temOrigem)
            return falhaPressiona(
                QStringLiteral(
                    "Para uma natureza da operação de devolução, informe o documento fiscal de origem."),
                QStringLiteral("btnDevolucao"));
    }

    // A customer with overdue instalments buys on credit only with the supervisor's or manager's release.
    const int diasBloqueio =
        shared::LeParametro(conexao, QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS")).toInt();
    // A setting that is empty or not a number reads as 0 and turns the block off. The days are
    // tested first, so the customer's instalments are examined only when the block is on and the
    // sale is on credit.
    if (diasBloqueio > 0 && vendaAPrazo(dados) &&
        clienteComAtraso(conexao, inteiro(cab, "ID_CLIENTE"), diasBloqueio, hoje)) {
        shared::MostraMensagem(
            QStringLiteral(
                "Cliente com parcelas atrasadas, venda somente com liberação do Supervisor/Gerente."),
            platform::MessageKind::Information);
        // If the window supplied no way to ask for the password, the sale is refused just as when
        // the release is denied. The message is empty because the reason was shown a moment ago.
        if (!ctx.solicitaSenhaSupervisor || !ctx.solicitaSenhaSupervisor())
            return falha(QString());
    }

    // A number already taken on the series.
    if (e.Tag == 0) {
        // The series keeps its next number in NF_PROXIMA, and a recorded invoice at or above it
        // would sooner or later collide. With 120 as the next number, a recorded 125 stops the
        // save. The query has no order, so the number shown is one of those found, not necessarily
        // the highest.
        Query q(conexao,
                QStringLiteral("select first 1 N.NF_NUMERO from TB_NFVENDA N join TB_NFVENDA_GEN_ID G on "
                               "G.NF_SERIE = N.NF_SERIE and G.NF_MODELO = N.NF_MODELO where G.NF_SERIE = :S "
                               "and G.NF_MODELO = :M and N.NF_NUMERO >= G.NF_PROXIMA"));
        q.param(QStringLiteral("S")).setString(ctx.serie);
        q.param(QStringLiteral("M")).setString(ctx.modelo);
        q.open();
        if (!q.eof())
            return falha(QStringLiteral("Foi encontrado um número de nota fiscal maior ou igual. \r\rNúmero "
                                        "encontrado: %1.\r\rTente gravar a nota fiscal novamente.")
                             .arg(shared::FormataNumeroSerieModelo(
                                 int(q.field(0).asInteger()), ctx.serie.toInt(), true, ctx.modelo.toInt())));
    }

    // Plan 1 has no instalments to classify, so the account plan may stay empty.
    if (ctx.textoPlanoContas.isEmpty() && inteiro(cab, "ID_PARCELA") != 1)
        return falha(campoSelecionado(QStringLiteral("Plano de Contas")), QStringLiteral("dblPlanoContas"));

    // The interest is added only after all the checks above have passed, so a refusal there does
    // not leave the invoice with interest added by this press. The payment check must come
    // afterwards, because it looks at the invoice with the interest included.
    AcrescentaJurosParcelamento(dados, conexao, ctx);
    // The card payments themselves are taken by the card step, after these checks.
    return ConferePagamentosTEF(dados, ctx);
}

} // namespace tavil::backoffice::sale_save
