/*
 * Computes the taxes, discounts, withholdings and totals of a sale invoice, and the notes that go
 * with them. The header sums and the nature's default rates come first, then discount, freight,
 * insurance and expenses are settled, then one pass over the lines fills their taxes and the run
 * sums, and a closing part turns those sums into header values. Inside the line pass the order
 * matters: IPI feeds the ICMS base, that base feeds the deferral and the ICMS value, the ICMS
 * value feeds PIS and COFINS, and the ST base feeds the FCP.
 */
#include "backoffice/documents/sale/model/calculo_impostos_nfvenda_apoio.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice::sale {

// Lines, header and state are worked on as the function's own values and handed back in the
// result. A caller that recalculates should take all three from it, since the state carries flags,
// such as MostrouMSG_CliUF and bAjustadaDifGerencial, that change what the next run does.
TResultadoImpostos TCalculoImpostosNFVenda::CalculaImpostos(std::vector<TLinhaImpostos> linhas,
                                                            TCabecalhoImpostos cab, TEstadoImpostos estado,
                                                            int numItemAtual) const
{
    // With manual taxes for the whole invoice none of the steps below runs. A single manual line
    // (IMP_MANUAL "S") is a different case and is handled inside the loop.
    if (estado.bCamposImpostosManual)
        return CalculaImpostosManuais(std::move(linhas), std::move(cab), std::move(estado));

    TResultadoImpostos r;
    const auto &par = m_ctx.parametros;
    const auto &emit = m_ctx.emitente;
    const shared::TOpcaoSimples opcao = shared::OpcaoSimples(emit.SIMPLES);
    // simples and normal are separate tests on the issuer's SIMPLES field, so code that needs one
    // must not assume the negation of the other. crtSimples comes from a parameter and is used
    // only for foraPisCofins.
    const bool simples = opcao == shared::TOpcaoSimples::Optante;
    const bool normal = opcao == shared::TOpcaoSimples::NaoOptante;
    const bool crtSimples = par.EMITENTE_CRT == QLatin1String("1");
    // A conditional discount stays in the tax bases. A line of 100 with 10 off has VLR_TOTAL 90:
    // with this flag VLR_DESC is added back and the tax falls on 100, without it on 90.
    const bool condicional = estado.bDescontoCondicional;

    // 4, 5: header sums, each line at the cent as the NF-e carries it.
    cab.VLR_ISS = Currency();
    {
        // Rounding each line before adding keeps the header equal to the sum of the printed lines:
        // two lines of 10.004 give 20.00, while rounding the sum would give 20.01. The VLR_TOTAL
        // set here is provisional and is replaced in the closing part.
        Currency prod, serv;
        for (const auto &l : linhas) {
            prod += c2(l.VLR_TOTPROD);
            serv += c2(l.VLR_TOTSERV);
        }
        cab.VLR_TOTPROD = c2(prod);
        cab.VLR_TOTSERV = c2(serv);
        cab.VLR_TOTAL = cab.VLR_TOTPROD + cab.VLR_TOTSERV;
    }

    // 6, 7: the nature and its rate code.
    const TNaturezaImpostos *nat = m_ctx.natureza ? &*m_ctx.natureza : nullptr;
    // A nature without a rate row leaves aliqNat and the bases at zero. That reaches further than
    // the default: in L3, L4 a product's own code is read for its rate only when aliqNat is above
    // zero.
    const TTaxaUF *taxaNat = nat ? m_ctx.taxa(nat->ID_CTI) : nullptr;
    const QString ufColuna = estado.vendaInterna ? estado.ufEmitente : estado.sEstado;
    Currency aliqNat, porBcNat, porBcStNat, baseIssNat;
    bool retPCC = false, retINSS = false, retIRRF = false;
    if (nat) {
        if (taxaNat) {
            aliqNat = taxaNat->aliquota(ufColuna);
            baseIssNat = taxaNat->BASE_ISS;
            const Bases b = basesDaTaxa(*taxaNat, estado.ufEmitente, estado.sEstado, estado.sEstado);
            porBcNat = b.icms;
            porBcStNat = b.st;
        }
        retPCC = sim(nat->RET_PIS_COF_CSLL);
        retINSS = sim(nat->RET_INSS);
        retIRRF = sim(nat->RET_IRRF);
    }

    // 8: the default ISS rate is the current line's.
    std::optional<Currency> issPadrao;
    // When no line has the current number the default stays empty. A service line without its own
    // ISS then keeps an empty rate, which L12 counts as zero.
    for (const auto &l : linhas)
        if (l.NUM_ITEM == numItemAtual)
            issPadrao = l.ISS;

    // 9.
    estado.cTotalDesc_IPI = estado.cTotalDesc_ST = estado.cTotalDesc_FCP_ST = Currency();

    // 10: first pass.
    std::vector<bool> produto(linhas.size());
    Currency totProd, descProd, totServ, descServ;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // The kind of each line is stored here and reused by the main loop, so both passes split
        // products and services in the same way.
        produto[i] = ItemNaoEhServico(linhas[i]);
        if (produto[i]) {
            totProd += c2(linhas[i].VLR_TOTAL);
            descProd += linhas[i].VLR_DESC;
        } else {
            totServ += c2(linhas[i].VLR_TOTAL);
            descServ += linhas[i].VLR_DESC;
        }
    }

    // 11: header discount.
    const QString tipoUltima = linhas.empty() ? QString() : linhas.back().IMPORTACAO_TIPO.trimmed();
    // The last line's import type decides for the whole invoice. For these types the header
    // discount is rebuilt from the lines, replacing the value it came with; for the others the
    // header goes to rateiaDesconto together with the lines.
    if (tipoUltima.isEmpty() || tipoUltima == QLatin1String("1") || tipoUltima == QLatin1String("2") ||
        tipoUltima == QLatin1String("7")) {
        cab.VLR_DESC = descProd + descServ;
    } else {
        rateiaDesconto(linhas, cab, r.avisos);
    }

    // 12, 13.
    const bool acrescimoDeso = nat && sim(nat->ACRES_ITEM_COMP_DESO);
    // Normally the product total becomes the lines' net totals plus their discounts, 90 + 10 =
    // 100. It is left as summed at the start when a managerial adjustment was made, or when an
    // import of type 2 or 4 differs from the lines. cTotalDescDif still holds the earlier run's
    // value here, because step 9 does not clear it and L34 sets it later.
    const bool mantemTotProd = estado.bAjustadaDifGerencial || estado.cTotalDescDif > Currency() ||
                               ((tipoUltima == QLatin1String("2") || tipoUltima == QLatin1String("4")) &&
                                cab.VLR_TOTPROD != totProd + descProd && !acrescimoDeso);
    if (!mantemTotProd)
        cab.VLR_TOTPROD = totProd + descProd;
    cab.VLR_TOTSERV = totServ + descServ;

    // The freight-payer rule runs before the spreading, so that every line and tax is computed with the
    // freight the invoice keeps.
    regraFrete(m_ctx, cab, estado, r.avisos);

    // 14: other expenses, insurance, freight.
    rateiaDespesas(linhas, cab);

    // Run sums.
    Currency somaBcIcms, somaIcms, somaBcSt, somaSt, somaIpi, somaBcIss, somaFcpSt, somaFcpStRet,
        somaDiferido, somaDeso, somaMonoRet, somaMonoRetAnt;
    // These two live outside the loop, but L13 sets them for a line before L15 or L16 reads them.
    // Reading them earlier in the iteration would pick up the value of a previous line.
    bool ipiNaBase = false;
    Currency ipiManual;
    const TTaxaUF *taxaUltima = nullptr;
    const bool partilha = AplicaPartilhaICMS(cab, estado);
    const QString cfopNota = estado.EditCFOP.trimmed();
    const bool cfopNotaDevolucao = m_ctx.cfopsDevolucao.count(cfopNota) > 0;

    for (std::size_t i = 0; i < linhas.size(); ++i) {
        TLinhaImpostos &l = linhas[i];
        const bool prod = produto[i];
        // A return line keeps the ICMS and IPI percentages it arrived with, and its ST is not
        // recomputed from the product's margin. Its ICMS value is still calculated from those
        // percentages unless the line is also manual.
        const bool devolucao = l.ID_ITEM_DEVOLUCAO > 0;
        const bool manual = l.IMP_MANUAL == QLatin1String("S");

        // L1: product or service data, the tax indicator over a product's.
        TProdutoImpostos p;
        // A product that is not found leaves p at its defaults, so the line has no rate code of
        // its own and falls back to the nature's in L3, L4. A service takes just its codes and
        // PIS/COFINS data, and only from an item of type 9.
        if (const auto it = m_ctx.produtos.find(l.ID_IDENTIFICADOR); it != m_ctx.produtos.end()) {
            if (prod) {
                p = it->second;
            } else if (it->second.ID_TIPOITEM.value_or(0) == 9) {
                p.ID_CTI = it->second.ID_CTI;
                p.ID_CTI_CFE = it->second.ID_CTI_CFE;
                p.PIS = it->second.PIS;
                p.COFINS = it->second.COFINS;
            }
        }
        if (prod && l.ID_TRIBUTACAO > 0) {
            const auto ind = m_ctx.indicadores.find(l.ID_TRIBUTACAO);
            AplicaIndicadorTributacao(ind == m_ctx.indicadores.end() ? TIndicadorImpostos{} : ind->second, p);
        }

        // L2.
        Currency aliq = aliqNat, porBc = porBcNat, porBcSt = porBcStNat, baseIss = baseIssNat;
        const std::optional<Currency> issLinha = l.ISS ? l.ISS : issPadrao;

        // L3, L4: the line's rate code.
        const bool usaCfe = (estado.naoContribuinte || estado.isento) &&
                            par.TAXA_CFE_NFVENDA == QLatin1String("1") && !estado.vendaInterna;
        // The CFE code is chosen only for an out-of-state sale to a buyer who is a non-contributor
        // or exempt, and only with the parameter on. If the chosen code is empty there is no
        // second attempt with the other one.
        const QString codigo = (usaCfe ? p.ID_CTI_CFE : p.ID_CTI).trimmed();
        const TTaxaUF *taxaLinha = nullptr;
        if (!codigo.isEmpty()) {
            taxaLinha = m_ctx.taxa(codigo);
            if (taxaLinha) {
                // A product line replaces the nature's rate only when that rate is above zero, so
                // a nature with a zero rate keeps its product lines at zero whatever their own
                // codes say. A code without a rate row leaves the nature's percentages in place
                // but taxaLinha null.
                if (prod && aliqNat > Currency()) {
                    aliq = taxaLinha->aliquota(ufColuna);
                    const Bases b = basesDaTaxa(*taxaLinha, estado.ufEmitente, estado.sEstado, ufColuna);
                    porBc = b.icms;
                    porBcSt = b.st;
                    baseIss = Currency();
                } else if (!prod) {
                    baseIss = taxaLinha->BASE_ISS;
                    porBc = porBcSt = Currency();
                }
            }
        } else {
            taxaLinha = taxaNat;
            if (taxaLinha)
                porBcSt = basesDaTaxa(*taxaLinha, estado.ufEmitente, estado.sEstado, estado.sEstado).st;
        }
        // Ends up as the rate row of the last line, or null, and the closing part uses it to
        // choose between the partial and the total deferral note.
        taxaUltima = taxaLinha;

        // L5: exempt and not taxed lines of the normal regime; the rate before it is the relief's.
        const Currency aliqAntesIsencao = aliq;
        if (normal && cstEm(l, {"40", "41"}))
            aliq = porBc = porBcSt = Currency();

        // L6.
        if (prod && !devolucao) {
            l.POR_ICMS = aliq;
            l.POR_BC_ICMS = porBc;
            l.POR_BC_ICMS_ST = porBcSt;
            // The own rate is kept apart because L15 uses it to deduct the own ICMS from the ST.
            l.ALIQ_ST_ORIG = aliq;
        } else if (!prod) {
            l.ISS = issLinha;
        }

        // L7: ICMS base.
        if (prod && !manual)
            l.VLR_BC_ICMS = condicional ? l.VLR_TOTAL + l.VLR_DESC : l.VLR_TOTAL;

        const bool st60 = cstEm(l, {"60"}) || (simples && l.CSOSN.trimmed() == QLatin1String("500"));
        // Only a situation that carries ST gets it computed (CST 10, 30, 70, 90; CSOSN 201, 202, 203, 900):
        // the margin of the product alone gives none to a CST 00 or CSOSN 102 line.
        const bool levaST = simples ? csosnEm(l, {"201", "202", "203", "900"}) ||
                                          (!csosnEm(l, {"101", "102", "103", "300", "400", "500"}) &&
                                           cstEm(l, {"10", "30", "70", "90"}))
                                    : cstEm(l, {"10", "30", "70", "90"});
        // An exempt or untaxed line of the normal regime goes out in the group without an ICMS base.
        const bool semBaseIcms = prod && normal && cstEm(l, {"40", "41"});
        // L8: provisional ST. The line's total is already net of its discount: an unconditional discount
        // leaves it as it is, a conditional one is added back (the base of L15 before the margin).
        if (prod && p.MVA > Currency() && (levaST || st60) && !devolucao) {
            if (!st60)
                l.VLR_BC_ICMS_ST = condicional ? c2(l.VLR_TOTAL + l.VLR_DESC) : c2(l.VLR_TOTAL);
            // Typed ST figures win over the provisional base. They are applied again in L31, L32,
            // since L15 and L16 may overwrite or clear these fields in between.
            if (l.VLR_BC_ICMS_ST_DG > Currency())
                l.VLR_BC_ICMS_ST = c2(l.VLR_BC_ICMS_ST_DG);
            if (l.VLR_ICMS_ST_DG > Currency())
                l.VLR_ICMS_ST = c2(l.VLR_ICMS_ST_DG);
        }

        // L9.
        if (prod) {
            l.CST_IPI = p.CST_IPI;
        } else {
            l.VLR_BC_ISS = c2(pct(l.VLR_TOTAL, taxaLinha ? taxaLinha->BASE_ISS : Currency()));
            somaBcIss += l.VLR_BC_ISS;
        }

        // L10: IPI.
        Currency aliqIpi;
        l.VLR_BC_IPI = Currency();
        if (prod && nat && sim(nat->CALCULA_IPI) && !cfopNota.startsWith(QLatin1Char('7'))) {
            if (manual) {
                // A manual line keeps its typed IPI value; only the percentage is taken from the
                // product.
                aliqIpi = p.IPI;
            } else if (p.IPI <= Currency()) {
                // Without a percentage the IPI is a fixed amount per unit: 10 units at a VLR_IPI
                // of 0.50 give 5.00, with rate and base both zero.
                aliqIpi = Currency();
                if (!devolucao)
                    l.VLR_IPI = c2(l.QTD_ITEM.multiplied(p.VLR_IPI));
            } else {
                const Currency freteIpi = par.somarFreteIpi ? l.VLR_FRETE : Currency();
                aliqIpi = devolucao ? l.POR_IPI : p.IPI;
                // A net total of 90 with freight of 10 in the base gives 100, and 5% of it is
                // 5.00. Freight counts only with somarFreteIpi on, and a conditional discount is
                // added back.
                const Currency base = l.VLR_TOTAL + freteIpi + (condicional ? l.VLR_DESC : Currency());
                l.VLR_IPI = c2(pct(base, aliqIpi));
                l.VLR_BC_IPI = c2(base);
            }
        }

        // L11.
        l.VLR_BC_PIS = pct(l.VLR_TOTAL, l.POR_BC_PIS);
        l.VLR_BC_COFINS = pct(l.VLR_TOTAL, l.POR_BC_COFINS);

        // L12.
        if (prod) {
            if (!devolucao)
                l.POR_IPI = aliqIpi;
            somaIpi += l.VLR_IPI;
        } else {
            l.POR_BC_ISS = baseIss;
            // The base percentage is applied before the rate: 1000 at a base of 60% and ISS of 5%
            // gives 600 and then 30.00. The header's ISS grows line by line, which is why it was
            // cleared at the start.
            l.VLR_ISS = c2(pct(pct(l.VLR_TOTAL, l.POR_BC_ISS), l.ISS.value_or(Currency())));
            cab.VLR_ISS += l.VLR_ISS;
        }

        // L13: IPI in the ICMS base.
        if (prod && par.baseIpi && cab.PROD_REV != QLatin1String("S")) {
            if (!manual) {
                l.VLR_BC_ICMS += l.VLR_IPI;
                ipiNaBase = true;
            } else {
                ipiManual = l.VLR_IPI;
            }
        }

        // L14: buyer kind.
        const auto &cli = m_ctx.cliente;
        // Without a customer record nobody counts as a contributor. Punctuation is stripped before
        // the digits are counted, so a formatted CNPJ still gives 14, while an 11-digit CPF does
        // not qualify.
        const bool contribuinte = cli.existe && (shared::ApenasNumeros(cli.CNPJ).size() == 14 ||
                                                 cli.INSC_ESTAD.left(2).toUpper() == QLatin1String("PR") ||
                                                 cab.PROD_REV == QLatin1String("S"));

        const auto acrescimos = [&]() {
            Currency s;
            if (par.baseFrete)
                s += l.VLR_FRETE;
            if (par.baseSeguro)
                s += l.VLR_SEGURO;
            if (par.baseOutrasDesp)
                s += l.VLR_DESPESA;
            return s;
        };
        // A manual line starts from the base remembered in memBC, not from VLR_BC_ICMS. L7 does
        // not reset a manual line's base, so adding freight to that field would pile it up with
        // each recalculation.
        const auto baseManual = [&]() {
            const auto it = estado.memBC.find(l.NUM_ITEM);
            return (it == estado.memBC.end() ? Currency() : it->second) + acrescimos();
        };
        // The add-ons of a recomputation taken out of a base that already holds them.
        const auto retiraAcrescimos = [&]() {
            Currency soma;
            // The subtraction is skipped when it would leave the base at zero or below. The sum is
            // returned in either case, and the callers test it to decide whether the IPI has to be
            // added back.
            if (estado.bVlrManualImp) {
                soma = acrescimos() + (par.baseIpi ? l.VLR_IPI : Currency());
                if (l.VLR_BC_ICMS - soma > Currency())
                    l.VLR_BC_ICMS -= soma;
            }
            return soma;
        };

        if (prod && contribuinte && l.POR_BC_ICMS > Currency()) {
            // L15.
            if (!manual) {
                const Currency soma = retiraAcrescimos();
                l.VLR_BC_ICMS += acrescimos();
                if (!ipiNaBase && par.baseIpi && (soma > Currency() || cfopNotaDevolucao))
                    l.VLR_BC_ICMS += l.VLR_IPI;
            } else {
                l.VLR_BC_ICMS = baseManual();
            }
            if (l.IMP_MANUAL == QLatin1String("N"))
                l.VLR_BC_ICMS =
                    l.INCLUIR_FATURA == QLatin1String("S") ? pct(l.VLR_BC_ICMS, l.POR_BC_ICMS) : Currency();
            else if (l.INCLUIR_FATURA == QLatin1String("S") && !manual)
                l.VLR_BC_ICMS = pct(l.VLR_BC_ICMS, l.POR_BC_ICMS);

            // The product's margin only decides whether ST is due; the margin applied below is the
            // line's own MVA. A typed ST (INFORMA_ST "S") is left alone.
            if (p.MVA > Currency() && levaST && !devolucao && l.INFORMA_ST != QLatin1String("S") && !st60) {
                if (l.POR_BC_ICMS_ST <= Currency()) {
                    l.VLR_BC_ICMS_ST = l.VLR_ICMS_ST = Currency();
                } else {
                    // Freight enters the ST only when the freight text does not begin with 9 and a
                    // carrier with a CNPJ is shown.
                    const bool freteSt = !estado.textoFrete.startsWith(QLatin1Char('9')) &&
                                         estado.transportadoraExibida &&
                                         !m_ctx.transportadora.CNPJ.trimmed().isEmpty();
                    const Currency frete = freteSt ? l.VLR_FRETE : Currency();
                    const Currency ipiSt = normal ? l.VLR_IPI : Currency();
                    const Currency desconto = condicional ? Currency() : l.VLR_DESC;
                    const Currency bruto = l.QTD_ITEM.multiplied(l.VLR_UNIT);
                    const Currency b = pct(bruto - desconto + frete + l.VLR_SEGURO + l.VLR_DESPESA + ipiSt,
                                           l.POR_BC_ICMS_ST);
                    // Example: 10 units at 100, both bases at 100%, no discount or add-ons, margin
                    // 40. The ST base is 1400; at 18% that is 252, less the own ICMS of 12% on
                    // 1000, so the ST is 132. The IPI is part of the ST base but not of the own
                    // ICMS base, and a negative result becomes zero.
                    const Currency margem = Currency(1) + l.MVA.divided(kCem);
                    const Currency bMva = b.multiplied(margem);
                    l.VLR_BC_ICMS_ST = c2(bMva);
                    const Currency propria =
                        pct(bruto - desconto + l.VLR_SEGURO + frete + l.VLR_DESPESA, l.POR_BC_ICMS);
                    l.VLR_ICMS_ST = max0(c2(l.ALIQ_ST_DEST.divided(kCem).multiplied(bMva) -
                                            l.ALIQ_ST_ORIG.divided(kCem).multiplied(propria)));
                }
            } else if ((p.MVA <= Currency() || (!levaST && !st60)) && !devolucao) {
                l.VLR_BC_ICMS_ST = l.VLR_ICMS_ST = Currency();
            }
        } else if (prod && !contribuinte && l.POR_BC_ICMS > Currency()) {
            // L16.
            if (!manual) {
                // IPI is added back only if retiraAcrescimos took add-ons into account. With a
                // zero sum, what L13 added is still in the base and a second addition would count
                // it twice.
                const Currency soma = retiraAcrescimos();
                l.VLR_BC_ICMS += acrescimos();
                if (par.baseIpi && soma > Currency())
                    l.VLR_BC_ICMS += l.VLR_IPI;
                l.VLR_BC_ICMS = pct(l.VLR_BC_ICMS, l.POR_BC_ICMS);
            } else {
                l.VLR_BC_ICMS = baseManual() + ipiManual;
            }
            if (!devolucao)
                l.VLR_BC_ICMS_ST = l.VLR_ICMS_ST = Currency();
        }

        // L17.
        if (prod)
            l.VLR_BC_ICMS = l.INCLUIR_FATURA != QLatin1String("S") ? Currency() : c2(l.VLR_BC_ICMS);

        // L18: deferral.
        Currency diferido, icmsEfetivo;
        // Deferral needs buyer and issuer in the same state, a buyer identified by one of the two
        // rules, and a nature whose description does not contain "CONSUM".
        if (prod && cli.existe &&
            ((!shared::ApenasNumeros(cli.INSC_ESTAD).isEmpty() &&
              shared::ApenasNumeros(cli.CNPJ).size() == 14) ||
             cli.IDENTIDADE.left(2).toUpper() == QLatin1String("PR")) &&
            !(nat && nat->DESCRICAO.toUpper().contains(QLatin1String("CONSUM"))) && emit.UF == cli.UF) {
            std::int64_t num = 0, den = 1;
            if (emit.UF == QLatin1String("PR") && taxaLinha && taxaLinha->POR_DIF.isZero() &&
                fatorDiferimentoPR(l.POR_ICMS, p.ID_CTI, num, den)) {
                // The fraction num/den of the rate is deferred. With rate 18 and 1/3 the reduction
                // is 6, so a base of 1000 carries 120 and, for a gross value of 1000, 180 - 120 =
                // 60 is deferred. The 128-bit product cannot overflow before the division.
                const Currency reducao = Currency::fromRaw(
                    platform::roundedQuotient(__int128(aliq.raw()) * num, den, RoundingMode::HalfEven));
                const Currency efetiva = aliq - reducao;
                icmsEfetivo = c2(pct(l.VLR_BC_ICMS, efetiva));
                diferido = c2(pct(l.QTD_ITEM.multiplied(l.VLR_UNIT), aliq) - icmsEfetivo);
            }
            // The two ways cannot both apply, since the first needs POR_DIF at zero. Here 1000 at
            // 18% is 180, and a POR_DIF of 50 splits it into 90 deferred and 90 due.
            if (diferido.isZero() && taxaLinha && taxaLinha->POR_DIF > Currency() && cstEm(l, {"51"})) {
                const Currency icms = c2(pct(l.VLR_BC_ICMS, aliq));
                diferido = c2(pct(icms, taxaLinha->POR_DIF));
                l.PORC_DIFERIMENTO = taxaLinha->POR_DIF;
                icmsEfetivo = icms - diferido;
            }
        }

        // L19.
        if (prod && !manual)
            l.VLR_ICMS = diferido > Currency() ? c2(icmsEfetivo) : c2(pct(l.VLR_BC_ICMS, l.POR_ICMS));
        // A line withheld earlier (CST 60) has no own ICMS: its group carries none.
        if (prod && normal && cstEm(l, {"60"}))
            l.VLR_BC_ICMS = l.VLR_ICMS = Currency();

        // L20, L21, L22: withholdings.
        const Currency liquido = l.VLR_TOTAL - l.VLR_DESC;
        if (prod) {
            // A product is withheld at its own IRRF rate, a service at the PERC_IRRF parameter.
            l.RET_IRRF = retIRRF && p.IRRF > Currency() ? c2(pct(l.VLR_TOTAL, p.IRRF)) : Currency();
            somaDiferido += diferido;
        } else {
            l.RET_INSS = retINSS ? c2(pct(liquido, kRetencaoINSS)) : Currency();
            l.RET_IRRF = retIRRF ? c2(pct(liquido, par.PERC_IRRF)) : Currency();
        }
        if (retPCC) {
            l.RET_PIS_COF_CSLL = c2(pct(liquido, kRetencaoPCC));
        } else {
            l.RET_PIS_COF_CSLL = Currency();
            l.RET_CSLL = Currency();
        }

        // L23: CFOP correction.
        const QString cfopLinha = l.CFOP.trimmed();
        if (!cfopLinha.isEmpty() && !cfopNota.isEmpty() && cfopLinha.at(0) != cfopNota.at(0) && nat &&
            !nat->CFOP.trimmed().isEmpty()) {
            const QString candidato = cfopNota.left(1) + cfopLinha.mid(1, 3);
            if (m_ctx.cfopsExistentes.count(candidato)) {
                if (!estado.vendaInterna)
                    l.CFOP = candidato;
            } else if (!estado.MostrouMSG_CliUF) {
                r.avisos.push_back(
                    {QStringLiteral(
                         "O cliente informado é de UF diferente da UF do emitente, portanto não pode ser "
                         "alterado para o CFOP ") +
                         candidato +
                         QStringLiteral(".\r\rPor favor verifique a natureza de operação informada."),
                     MessageKind::Information});
                estado.MostrouMSG_CliUF = true;
                r.focoNatureza = true;
            }
        }

        // L24 to L29: PIS and COFINS.
        const bool foraPisCofins = !normal && l.CSOSN.trimmed() != QLatin1String("900") && crtSimples;
        const auto pisCofins = [&](const QString &cstTributo, Currency &base, Currency &taxa,
                                   Currency &valor) {
            const bool zerada = par.zerarPisCofinsCst05 && cstTributo == QLatin1String("05");
            if (zerada) {
                base = Currency();
            } else {
                // Example: 1000 plus freight 50 less ICMS 180 leaves a base of 870, and 3% of it
                // is 26.10. The ICMS value must be final by now, so this cannot move above L19.
                base += l.VLR_FRETE + l.VLR_SEGURO + l.VLR_DESPESA;
                if (prod && par.excluirIcmsBasePisCofins && !foraPisCofins)
                    base -= l.VLR_ICMS;
                base = c2(base);
            }
            // In manual mode the value stands and the rate is worked back from it: 30 on a total
            // of 1000 gives 3. The test for a zero total prevents a division by zero.
            if (l.VALOR_PIS_COFINS_MANUAL != QLatin1String("S"))
                valor = c2(pct(base, taxa));
            else if (valor > Currency() && !l.VLR_TOTAL.isZero())
                taxa = c2(valor.divided(l.VLR_TOTAL).multiplied(kCem));
        };
        pisCofins(l.CST_PIS, l.VLR_BC_PIS, l.POR_PIS, l.VLR_PIS);
        pisCofins(l.CST_COFINS, l.VLR_BC_COFINS, l.POR_COFINS, l.VLR_COFINS);

        if (prod) {
            // L30. The own ICMS of a CST 30 line only goes into its ST: the document carries none of it.
            if (!foraPisCofins) {
                if (!semBaseIcms)
                    somaBcIcms += c2(l.VLR_BC_ICMS);
                if (!(normal && cstEm(l, {"30"})))
                    somaIcms += l.VLR_ICMS;
            }
            // L31, L32: a typed ST (informed only) is the line's ST; the withheld-earlier codes add nothing.
            if (!st60) {
                if (l.VLR_BC_ICMS_ST_DG > Currency())
                    l.VLR_BC_ICMS_ST = c2(l.VLR_BC_ICMS_ST_DG);
                if (l.VLR_ICMS_ST_DG > Currency())
                    l.VLR_ICMS_ST = c2(l.VLR_ICMS_ST_DG);
                somaBcSt += l.VLR_BC_ICMS_ST;
                somaSt += l.VLR_ICMS_ST;
            }

            // L33: FCP, FCP under substitution, FCP withheld earlier.
            const bool fcpAplica =
                !partilha && (normal || (simples && !csosnEm(l, {"101", "102", "103", "300", "400"})));
            if (fcpAplica) {
                const TTaxaUF *fcp = nullptr;
                if (const auto e = m_ctx.estoques.find(l.ID_ESTOQUE); e != m_ctx.estoques.end())
                    fcp = m_ctx.taxa(e->second.ID_CTI_FCP);
                // An empty row stands in when the stock item has no FCP code, so the steps below
                // need no null checks.
                const TTaxaUF vazio;
                const TTaxaUF &f = fcp ? *fcp : vazio;
                if (!cstEm(l, {"00", "10", "20", "51", "70", "90"})) {
                    l.POR_FCP = l.VLR_BC_FCP = l.VLR_FCP = Currency();
                } else {
                    l.POR_FCP = f.aliquota(emit.UF);
                    l.VLR_BC_FCP = cstEm(l, {"00"}) ? l.VLR_BC_ICMS : c2(pct(l.VLR_BC_ICMS, f.BASE_ICMS));
                    l.VLR_FCP = max0(c2(pct(l.VLR_BC_FCP, l.POR_FCP)));
                }
                if (l.ALIQ_ST_DEST > Currency()) {
                    const Currency baseFcpSt = f.BASE_ICMS_ST;
                    if (cstEm(l, {"10", "30", "70", "90"}) || csosnEm(l, {"201", "202", "203", "900"})) {
                        if (!l.CSOSN.trimmed().isEmpty() && simples && l.VLR_BC_ICMS.isZero() &&
                            l.DEV_ID_NFCOMPRA == 0)
                            l.VLR_FCP = Currency();
                        l.VLR_BC_FCP_ST = c2(pct(l.VLR_BC_ICMS_ST, baseFcpSt));
                        l.POR_FCP_ST = f.aliquota(cli.existe ? cli.UF : emit.UF);
                        // The own FCP is deducted while subtrairFcpInterno is off: a base of 1400
                        // at 2% is 28, less an own FCP of 20, leaves 8. VLR_FCP must therefore be
                        // settled first.
                        l.VLR_FCP_ST = max0(c2(pct(l.VLR_BC_FCP_ST, l.POR_FCP_ST)) -
                                            (par.subtrairFcpInterno ? Currency() : l.VLR_FCP));
                        l.VLR_FCP_ST_RET = Currency();
                    } else if (st60 || csosnEm(l, {"500"})) {
                        l.VLR_FCP_ST = Currency();
                        l.VLR_BC_FCP_ST_RET = max0(c2(pct(l.VLR_BC_ICMS_ST, baseFcpSt)));
                        const QString uf = cli.existe && !cli.UF.isEmpty() ? cli.UF : emit.UF;
                        if (!uf.isEmpty())
                            l.POR_FCP_ST_RET = f.aliquota(uf);
                        l.VLR_FCP_ST_RET = c2(pct(l.VLR_BC_FCP_ST_RET, l.POR_FCP_ST_RET));
                    }
                }
            } else {
                // Without the FCP step (the sharing takes it, or a Simples code without FCP) no stale FCP
                // stays.
                l.POR_FCP = l.VLR_BC_FCP = l.VLR_FCP = Currency();
                l.VLR_BC_FCP_ST = l.POR_FCP_ST = l.VLR_FCP_ST = Currency();
                l.VLR_BC_FCP_ST_RET = l.POR_FCP_ST_RET = l.VLR_FCP_ST_RET = Currency();
            }
            somaFcpSt += l.VLR_FCP_ST;
            somaFcpStRet += l.VLR_FCP_ST_RET;
            r.somas.fcp += l.VLR_FCP;

            // L34: discount adjustment of an invoice converted from managerial coupons.
            const auto orig = estado.valoresOriginais.find(l.NUM_ITEM);
            if (estado.Prefatura && !estado.bAjustadaDifGerencial && orig != estado.valoresOriginais.end() &&
                condicional) {
                // The IPI and ST go into the discount so that adding them to the invoice total
                // changes nothing: an original discount of 10 with IPI 5 and ST 20 becomes 35.
                // Starting from the original discount keeps repeated runs from adding them again.
                l.VLR_DESC = orig->second.VLR_DESC_ORIGINAL + l.VLR_IPI + l.VLR_ICMS_ST;
                estado.cTotalDesc_IPI += l.VLR_IPI;
                estado.cTotalDesc_ST += l.VLR_ICMS_ST;
                estado.cTotalDesc_FCP_ST = l.VLR_FCP_ST;
                estado.cTotalDescDif =
                    estado.cTotalDesc_IPI + estado.cTotalDesc_ST + estado.cTotalDesc_FCP_ST;
                cab.VLR_DESC = estado.cTotalDesc_Original + estado.cTotalDesc_IPI + estado.cTotalDesc_ST +
                               estado.cTotalDesc_FCP_ST;
                if (i + 1 == linhas.size() &&
                    cab.VLR_DESC ==
                        estado.cTotalDesc_IPI + estado.cTotalDesc_ST + estado.cTotalDesc_Original &&
                    estado.cTotalDescDif > Currency())
                    estado.bAjustadaDifGerencial = true;
            }

            // The interstate sharing (DIFAL) of the line.
            CalculaPartilhaICMS(l, cab, estado);
            // Cleared only now because the FCP and CalculaPartilhaICMS steps above still get the
            // line with its base.
            if (semBaseIcms)
                l.VLR_BC_ICMS = Currency();
            r.somas.fcpUfDest += l.VLR_FCP_UF_DEST;
            r.somas.icmsUfDest += l.VLR_ICMS_DEST;
            r.somas.icmsUfRemet += l.VLR_ICMS_REMET;
        }

        // L35: ICMS relief.
        if (!cstEm(l, {"20", "30", "40", "41", "50", "70", "90"}) || l.POR_BC_ICMS >= kCem) {
            l.VLR_ICM_DESO = Currency();
            l.ID_MOTIVO_DESO.reset();
        } else if (!l.ID_MOTIVO_DESO) {
            l.VLR_ICM_DESO = Currency();
        } else {
            if (emit.UF == QLatin1String("RJ") && cstEm(l, {"40"})) {
                const Currency rr = aliqAntesIsencao.isZero() ? aliqNat : aliqAntesIsencao;
                // The price is first grossed up: 80 at 20% is 80 / 0.8 = 100, and the relief is
                // 20. A rate of 100 or more would make the divisor zero or negative, so it gives
                // no relief.
                l.VLR_ICM_DESO = rr >= kCem
                                     ? Currency()
                                     : c2(pct(l.VLR_TOTAL.divided(Currency(1) - rr.divided(kCem)), rr));
            } else {
                // The relief is the full tax less the tax charged: 1000 at 18% is 180, and with
                // 108 charged on a 60% base the relief is 72. An exempt line has a zero rate by
                // now, so the nature's rate is used.
                const Currency rr = aliq.isZero() ? aliqNat : l.POR_ICMS;
                l.VLR_ICM_DESO = max0(c2(pct(l.VLR_TOTAL, rr) - l.VLR_ICMS));
            }
            const auto orig = estado.valoresOriginais.find(l.NUM_ITEM);
            if (acrescimoDeso && orig != estado.valoresOriginais.end() && !l.QTD_ITEM.isZero()) {
                // The new unit price is built from the original one, so recalculating does not
                // raise it again: 50 plus a relief of 72 over 10 units gives 57.20. It is set
                // after the line's taxes, which in this run still used the old price.
                const Currency vo = orig->second.VALOR_ORIGINAL;
                const auto porDentro = [&](Currency taxa) {
                    const Currency fator = Currency(1) - taxa.divided(kCem);
                    return fator.isZero() ? vo : l.QTD_ITEM.multiplied(vo).divided(fator).divided(l.QTD_ITEM);
                };
                if (!aliq.isZero() && !l.VLR_ICMS.isZero())
                    l.VLR_UNIT = vo + l.VLR_ICM_DESO.divided(l.QTD_ITEM);
                else if (!aliq.isZero())
                    l.VLR_UNIT = porDentro(aliq);
                else
                    l.VLR_UNIT = porDentro(aliqNat);
            }
        }
        somaDeso += l.VLR_ICM_DESO;

        // L36: fuel monophase (the taxed quantity per unit times the line's quantity).
        l.VLR_ICMS_MONO_RETEN = Currency();
        if (const auto comb = m_ctx.combustiveis.find(l.ID_IDENTIFICADOR); comb != m_ctx.combustiveis.end()) {
            // A rate of 1.50, 100 units and 0.8 taxed per unit give 120. For CST 15 the amount is
            // added to the invoice total; for CST 61 it is only reported in the sums.
            const Currency valor =
                c2(comb->second.ADREMRET.multiplied(l.QTD_ITEM.multiplied(comb->second.QTD_TRIB_RET)));
            if (cstEm(l, {"15"})) {
                l.VLR_ICMS_MONO_RETEN = valor;
                somaMonoRet += valor;
            } else if (cstEm(l, {"61"})) {
                somaMonoRetAnt += valor;
            }
        }

        // L37.
        if (cstEm(l, {"60"}) || l.CSOSN.trimmed() == QLatin1String("500"))
            estado.TEM_ST = 1;

        r.somas.pis += l.VLR_PIS;
        r.somas.cofins += l.VLR_COFINS;
    }

    // Closing 1, 2: deferral notes.
    QString nota = cab.INF_COMP_FIXA;
    if (emit.UF == QLatin1String("PR")) {
        const Currency porDif = taxaUltima ? taxaUltima->POR_DIF : Currency();
        const bool parcial = porDif > Currency() && porDif < kCem;
        // Both notes are removed before one is added, so recalculating does not repeat them and a
        // change from partial to total leaves no leftover.
        nota = SubstituiLinhaNota(nota, kDifParcial, QString());
        nota = SubstituiLinhaNota(nota, kDifTotal, QString());
        if (somaDiferido > Currency())
            nota = adicionaLinha(nota, parcial ? kDifParcial : kDifTotal);
        // If some ICMS is still charged the deferral cannot be total, so the total note gives way
        // to the partial one whatever the last line's code said.
        if (somaIcms > Currency() && somaIcms != somaDiferido) {
            nota = SubstituiLinhaNota(nota, kDifTotal, QString());
            if (somaDiferido > Currency() && !contemLinha(nota, kDifParcial))
                nota = adicionaLinha(nota, kDifParcial);
        }
    }
    nota = SubstituiLinhaNota(
        nota, kIcmsDiferido,
        somaDiferido > Currency() ? kIcmsDiferido + shared::FormataMoeda(true, somaDiferido) : QString());

    // 3.
    r.somas.icmsDesonerado = somaDeso;
    r.somas.monofasicoRetido = somaMonoRet;
    r.somas.monofasicoRetidoAnterior = somaMonoRetAnt;
    r.somas.icmsDiferido = somaDiferido;

    // 5.
    cab.VLR_IPI = c2(somaIpi);
    cab.VLR_ICMS = c2(somaIcms);
    cab.VLR_ICMS_ST = c2(somaSt);
    cab.VLR_FCP_ST = c2(somaFcpSt);
    cab.VLR_FCP_ST_RET = c2(somaFcpStRet);

    // 6: service withholdings for the notes (a note no longer due is taken out).
    const Currency inss = retINSS ? c2(pct(cab.VLR_TOTSERV, kRetencaoINSS)) : Currency();
    const Currency pcc = retPCC ? c2(pct(cab.VLR_TOTSERV, kRetencaoPCC)) : Currency();
    nota = SubstituiLinhaNota(nota, kRetINSS,
                              inss > Currency() ? kRetINSS + shared::FormataMoeda(true, inss) : QString());
    nota = SubstituiLinhaNota(nota, kRetPCC,
                              pcc > Currency() ? kRetPCC + shared::FormataMoeda(true, pcc) : QString());

    // 8, 9, 10: the invoice total.
    const bool subtraiDeso =
        shared::SubtraiDesoneracaoDoTotal(cab.SUBTRAI_ICMS_DESON, par.NFE_SUBTRAIR_ICMS_DESON);
    const Currency deso = subtraiDeso ? somaDeso : Currency();
    const Currency fcpSt =
        estado.Prefatura && !cab.IMPOSTOS_AJUSTADOS_GR.isEmpty() ? Currency() : cab.VLR_FCP_ST;
    const int cp = par.CASAS_DEC_PRECO;
    // Each part is rounded to the price decimals before the sum. Products 1000, freight 50, IPI 50
    // and ST 132 less a discount of 100 give 1132. The own ICMS, PIS and COFINS do not appear
    // because they do not add to what the buyer pays.
    Currency total = arredondaPreco(cab.VLR_TOTPROD, cp) + arredondaPreco(cab.VLR_TOTSERV, cp) +
                     arredondaPreco(cab.VLR_FRETE, cp) + arredondaPreco(cab.VLR_SEGURO, cp) +
                     arredondaPreco(cab.VLR_IPI, cp) + arredondaPreco(cab.VLR_ICMS_ST, cp) +
                     arredondaPreco(cab.VLR_DESP, cp) + arredondaPreco(fcpSt, cp) +
                     arredondaPreco(somaMonoRet, cp) - arredondaPreco(cab.VLR_DESC, cp) -
                     arredondaPreco(deso, cp);
    if (estado.Prefatura && total > cab.VLR_TOTPROD)
        total -= arredondaPreco(fcpSt, cp);
    cab.VLR_TOTAL = c2(total);

    // 11.
    cab.BASEICMS = somaBcIcms;
    cab.BASEICMSST = somaBcSt;
    cab.BASEISS = somaBcIss;
    cab.RET_IRRF = Currency();

    // 12: the invoice's IRRF on services (only when there are services to withhold on).
    Currency baseIrrf;
    if (!simples && shared::ApenasNumeros(emit.CNPJ).size() == 14)
        baseIrrf = descServ > Currency() ? cab.VLR_TOTSERV + descServ : cab.VLR_TOTSERV;
    // A base equal to the limit is already withheld: 1000 with a limit of 1000 and a rate of 1.5%
    // gives 15.00. An issuer under Simples or without a 14-digit CNPJ has a zero base and never
    // gets here.
    if (baseIrrf > Currency() && par.LIMITE_IRRF <= baseIrrf) {
        cab.RET_IRRF = c2(pct(baseIrrf, par.PERC_IRRF));
        nota = SubstituiLinhaNota(nota, kRetIRRF,
                                  kRetIRRF + platform::CurrToStr(par.PERC_IRRF) + QStringLiteral("% ") +
                                      shared::FormataMoeda(true, cab.RET_IRRF));
    } else {
        nota = SubstituiLinhaNota(nota, kRetIRRF, QString());
    }
    cab.INF_COMP_FIXA = nota;

    // 15, 13: the services' chart account, then the header's.
    if (cab.VLR_TOTSERV > Currency() && estado.iCtaPlaConjugada == 0 && par.CTA_VENDA_SERV > 0)
        estado.chavePlanoContas = par.CTA_VENDA_SERV;
    // Runs after the services' account was chosen, so that choice reaches the header; with no
    // account in the state the header keeps its own.
    if (estado.chavePlanoContas > 0)
        cab.ID_CTAPLA_ORIGEM = estado.chavePlanoContas;

    r.linhas = std::move(linhas);
    r.cabecalho = std::move(cab);
    r.estado = std::move(estado);
    return r;
}

} // namespace tavil::backoffice::sale
