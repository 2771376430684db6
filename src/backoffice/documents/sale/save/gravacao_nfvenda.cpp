#include "backoffice/documents/sale/save/gravacao_nfvenda_impl.h"

#include "platform/db/statement_cache.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/finance/devolucao_fornecedor_contas.h"

namespace tavil::backoffice::sale_save {

QString TextoGravandoItem(int n, int total)
{
    return QStringLiteral("Gravando item %1 de %2").arg(n).arg(total);
}

QString DocumentoParcela(int numero, int parcela)
{
    return QStringLiteral("%1-%2").arg(numero, 9, 10, QLatin1Char('0')).arg(parcela, 2, 10, QLatin1Char('0'));
}

QString ReferenciaParcela(const QString &modelo, const QString &serie, int numero, int parcela)
{
    return QStringLiteral("N%1%2%3%4")
        .arg(modelo.trimmed().rightJustified(2, QLatin1Char('0')))
        .arg(serie.trimmed().rightJustified(3, QLatin1Char('0')))
        .arg(numero, 9, 10, QLatin1Char('0'))
        .arg(parcela, 2, 10, QLatin1Char('0'));
}

TGravacaoNFVenda::TGravacaoNFVenda(TDadosNFVenda &dados, Connection &conexao,
                                   const TContextoGravacaoNFVenda &contexto,
                                   IObservadorGravacaoNFVenda *observador)
    : m_dados(dados), m_conexao(conexao), m_contexto(contexto), m_observador(observador)
{
}

bool TGravacaoNFVenda::Grava()
{
    // The statements a save prepares (its own, the parameters', the keys', the postings') stay prepared on
    // the connection for the next save (the checks before it keep theirs too).
    const platform::db::PreparedStatementScope preparadas(
        m_conexao, platform::db::PreparedStatementScope::Keeping::ForTheConnection);
    auto &cab = m_dados.CDSNFVENDA;
    auto &itens = m_dados.cdsNFV_Item;
    cab.checkBrowseMode();
    itens.checkBrowseMode();
    m_ultimoErro.clear();

    // What the header holds before the save: a failed save puts it back.
    const QVariant idAntes = cab.fieldByName(QStringLiteral("ID_NFVENDA")).value();
    const QVariant numeroAntes = cab.fieldByName(QStringLiteral("NF_NUMERO")).value();
    const QVariant serieAntes = cab.fieldByName(QStringLiteral("NF_SERIE")).value();
    const QVariant modeloAntes = cab.fieldByName(QStringLiteral("NF_MODELO")).value();
    const QVariant ieAntes = cab.fieldByName(QStringLiteral("IND_IE_DEST")).value();
    const QVariant desonAntes = cab.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).value();

    // The compositions as confirmed in the window: a failed save puts them back.
    std::optional<std::pair<std::vector<items::TProduzir>, std::vector<items::TItemModificado>>>
        composicaoAntes;
    if (m_contexto.composicao)
        composicaoAntes.emplace(m_contexto.composicao->cdsProduzir, m_contexto.composicao->cdsItemModificado);

    QString mensagem;
    MessageKind tipo = MessageKind::Error;
    bool ok = false;
    int idRegistroPAF = 0;
    bool conexaoPerdida = false;
    const bool novaNota = m_dados.estado.Tag == 0;

    // A server that cannot be reached, before the transaction or inside it, fails the save like any other
    // failure: the invoice stays as typed and the next press tries again.
    TDevolucaoFornecedor devolucao;
    int idReservado = 0;
    bool preparada = false;
    try {
        // A connection lost since the last statement is opened again before the save starts.
        if (!m_conexao.isConnected() || !m_conexao.ping())
            m_conexao.reconnect();

        devolucao = PerguntaDevolucaoFornecedor(m_dados, m_conexao, m_contexto);

        // A new invoice's key is drawn before the card step, so that a terminal's order names the invoice
        // it pays (a generator value is never given back: an abandoned save leaves a gap, as a failed one
        // did).
        idReservado = m_dados.estado.Tag == 0
                          ? shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_TB_NFVENDA_ID"), 1)
                          : inteiro(cab, "ID_NFVENDA");
        preparada = true;
    } catch (const DbError &e) {
        m_ultimoErro = e.message();
        conexaoPerdida = e.isLostConnection();
    }
    if (preparada && m_contexto.pagamentosCartao && !m_contexto.pagamentosCartao(idReservado))
        return false;

    // Nothing is shown while the transaction holds the series row (and the other rows it writes): the
    // postings' messages wait for its end. Every lock wait of the save is bounded.
    shared::TMensagensAdiadas adiadas;
    platform::db::TransactionOptions opcoes = platform::db::TransactionOptions::readWrite();
    opcoes.lockTimeout =
        m_contexto.esperaTravaSegundos > 0 ? m_contexto.esperaTravaSegundos : shared::EsperaTravaSegundos();
    std::unique_ptr<Transaction> transacao;
    try {
        if (preparada)
            transacao = std::make_unique<Transaction>(m_conexao, opcoes);
    } catch (const DbError &e) {
        m_ultimoErro = e.message();
        conexaoPerdida = e.isLostConnection();
    }
    if (transacao) {
        Transaction &t = *transacao;
        Impl im{*this, t, cab, itens};
        im.nova = m_dados.estado.Tag == 0;
        im.serie = m_contexto.serie.isEmpty() ? texto(cab, "NF_SERIE") : m_contexto.serie;
        im.modelo = m_contexto.modelo.isEmpty() ? texto(cab, "NF_MODELO") : m_contexto.modelo;
        try {
            im.etapa(TEtapaGravacaoNFVenda::Inicio);
            im.simples = shared::OpcaoSimplesEmitente(m_conexao, &t);
            if (im.nova) {
                im.id = idReservado;
            } else {
                im.id = inteiro(cab, "ID_NFVENDA");
                im.numero = inteiro(cab, "NF_NUMERO");
                // What may not change (cancelled, printed, voided, a settled NF-e...) is read again with
                // the row locked: a status given by another station since the window opened is seen.
                const sale::TRecusaAlteracaoNFVenda recusa =
                    sale::ConfereAlteracaoNFVenda(m_conexao, im.id, &t, true);
                if (recusa.recusada)
                    throw FalhaEtapa{recusa.mensagem, recusa.tipo, QString()};
                {
                    Query q(m_conexao, QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = :ID"),
                            &t);
                    q.param(QStringLiteral("ID")).setInteger(im.id);
                    q.open();
                    im.statusGravado =
                        q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
                }
                im.leRegistroPAF();
                if (im.movimentaEstoque())
                    im.estornaEstoque();
                im.apagaAnteriores();
            }
            // The computed header values, written back into the header.
            cab.edit();
            cab.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON"))
                .setAsString(m_dados.estado.FNFe_Substrair_ICMS_Deson == QLatin1String("N") ||
                                     m_dados.estado.Prefatura
                                 ? QStringLiteral("N")
                                 : QStringLiteral("S"));
            cab.fieldByName(QStringLiteral("IND_IE_DEST")).setAsString(im.iedest());
            cab.post();

            im.gravaCabecalho();
            cab.edit();
            cab.fieldByName(QStringLiteral("ID_NFVENDA")).setAsInteger(im.id);
            cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(im.numero);
            cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(im.serie);
            cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(im.modelo);
            cab.post();
            im.etapa(TEtapaGravacaoNFVenda::Cabecalho);

            im.gravaTransportador();
            im.etapa(TEtapaGravacaoNFVenda::Transportador);
            im.preparaLocais();
            im.gravaItens();
            im.gravaEstoqueDasLinhas();
            im.gravaLocaisRemovidos();
            im.gravaRetornos();
            {
                const std::set<int> doCupom = im.marcaLinhasDeCupom();
                if (im.movimentaEstoque())
                    im.baixaEstoque(doCupom);
            }
            if (im.fatura())
                im.gravaFinanceiro();
            im.etapa(TEtapaGravacaoNFVenda::Cashback);
            GeraCashbackNota(m_dados, t, m_contexto, im.id, m_contexto.formasCashbackAbertura,
                             m_contexto.totaisAbertura, m_contexto.idParcelaAbertura);
            im.gravaNFe();
            im.gravaExportacao();
            im.gravaVinculosDocumentos();
            im.gravaServicosImportados();
            im.gravaComplemento();
            // The payables of the purchases returned, cancelled with the invoice (an invoice without
            // payables has nothing to cancel).
            for (const int compra : devolucao.comprasEstornadas)
                if (platform::Currency credito;
                    shared::EstornaFinanceiroNFCompra(m_conexao, compra, &t, &credito))
                    shared::RegistraContasCanceladasPelaDevolucao(t, im.id, compra, credito);
            im.gravaRegistroPAF();
            im.gravaVinculosManuais();
            im.disparaGatilhos();
            // The average cost of what the lines produced, with the invoice (a failure fails the save).
            if (m_contexto.composicao)
                m_contexto.composicao->Calcula_Custo_Medio(t);
            im.etapa(TEtapaGravacaoNFVenda::Confirmacao);
            t.commit();
            ok = true;
            if (im.locais && m_contexto.prodLocaisDoc) {
                // The window's entries as posted now.
                for (auto &e : im.locais->produtoLocais)
                    e->qtdMovimentada = e->qtdMovimentar;
                m_contexto.prodLocaisDoc->produtoLocais = std::move(im.locais->produtoLocais);
            }
            m_idNFVenda = im.id;
            m_numero = im.numero;
            idRegistroPAF = im.idRegistroPAF;
            auto &manuais = m_dados.CDSNFVENDA_VINCULO_MANUAL;
            for (const auto &[recNo, chave] : im.novasReferencias) {
                manuais.setRecNo(recNo);
                manuais.edit();
                manuais.fieldByName(QStringLiteral("ID_NFVVINCMAN")).setAsInteger(chave);
                manuais.post();
            }
            for (const auto &[recNo, idItem] : im.novosIds) {
                itens.setRecNo(recNo);
                itens.edit();
                itens.fieldByName(QStringLiteral("ID_NFVITEM")).setAsInteger(idItem);
                itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("U"));
                itens.post();
            }
        } catch (const FalhaEtapa &f) {
            mensagem = f.mensagem;
            tipo = f.tipo;
            m_ultimoErro = f.erroBanco;
            conexaoPerdida = f.conexaoPerdida;
        } catch (const DbError &e) {
            m_ultimoErro = e.message();
            conexaoPerdida = e.isLostConnection();
        } catch (const std::exception &e) {
            m_ultimoErro = QString::fromUtf8(e.what());
        }
        if (!ok) {
            try {
                if (t.isActive())
                    t.rollback();
            } catch (const DbError &) {
                // A lost connection: the server rolled the work back itself.
            }
        }
    }
    transacao.reset();
    itens.setFiltered(true);
    if (ok) {
        adiadas.Mostra();
        m_dados.estado.Tag = 2;
        if (devolucao.lembraFinanceiro)
            shared::MostraMensagem(
                QStringLiteral("Após o encerramento da devolução, se necessário, confira a "
                               "movimentação financeira (contas a pagar, movimento diário, "
                               "livro caixa)."),
                MessageKind::Information);
        DepoisDaConfirmacao(idRegistroPAF, novaNota);
        return true;
    }

    // The warnings of the undone postings tell why; their notices would tell of what no longer exists.
    adiadas.Mostra(true);
    // The terminal's transactions for a sale that was not recorded are undone.
    if (m_contexto.cancelaTransacoesCartao) {
        try {
            m_contexto.cancelaTransacoesCartao();
        } catch (const std::exception &e) {
            shared::RegistraAuditoria(m_conexao, QString::fromUtf8(e.what()), m_contexto.versaoPrograma,
                                      shared::kAuditoriaErro, qint16(m_contexto.idFuncionario), true);
        }
    }
    // Everything as it was before the press.
    if (composicaoAntes) {
        m_contexto.composicao->cdsProduzir = std::move(composicaoAntes->first);
        m_contexto.composicao->cdsItemModificado = std::move(composicaoAntes->second);
    }
    cab.checkBrowseMode();
    cab.edit();
    cab.fieldByName(QStringLiteral("ID_NFVENDA")).setValue(idAntes);
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setValue(numeroAntes);
    cab.fieldByName(QStringLiteral("NF_SERIE")).setValue(serieAntes);
    cab.fieldByName(QStringLiteral("NF_MODELO")).setValue(modeloAntes);
    cab.fieldByName(QStringLiteral("IND_IE_DEST")).setValue(ieAntes);
    cab.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).setValue(desonAntes);
    cab.post();
    // A lost connection: the server rolled the work back; the connection is opened again.
    const bool semServidor = conexaoPerdida || !m_conexao.isConnected() || !m_conexao.ping();
    bool reaberta = false;
    if (semServidor) {
        try {
            m_conexao.reconnect();
            reaberta = true;
        } catch (const DbError &) {
        }
    }
    if (semServidor) {
        // The step's own message would tell of a fault of that step: the server is what failed.
        shared::MostraMensagem(MensagemServidorInacessivel(), MessageKind::Warning);
        if (reaberta && !m_ultimoErro.isEmpty())
            shared::RegistraAuditoria(m_conexao, m_ultimoErro, m_contexto.versaoPrograma,
                                      shared::kAuditoriaErro, qint16(m_contexto.idFuncionario), true);
        return false;
    }
    if (!mensagem.isEmpty())
        shared::MostraMensagem(mensagem, tipo);
    shared::RelataFalhaGravacao(m_conexao, m_ultimoErro, m_contexto.versaoPrograma,
                                qint16(m_contexto.idFuncionario));
    return false;
}

bool ConexaoDisponivelNFVenda(Connection &conexao)
{
    try {
        if (!conexao.isConnected() || !conexao.ping())
            conexao.reconnect();
        return true;
    } catch (const DbError &) {
        shared::MostraMensagem(MensagemServidorInacessivel(), MessageKind::Warning);
        return false;
    }
}

QString MensagemServidorInacessivel()
{
    return shared::MensagemFalhaGravacao(true, false);
}

void TGravacaoNFVenda::DepoisDaConfirmacao(int idRegistroPAF, bool nova)
{
    const QString serie = texto(m_dados.CDSNFVENDA, "NF_SERIE");
    const QString modelo = texto(m_dados.CDSNFVENDA, "NF_MODELO");
    const TEtapasAposGravacaoNFVenda &etapas = EtapasAposGravacaoNFVenda();
    // The next new invoice proposes what this one used.
    backoffice::sale::LembraValoresNFVenda(m_dados, m_contexto.textoNatOperacao);
    // Nothing here can undo the recorded invoice: a failure is only logged in the audit. What is read and
    // written between two outside steps (the terminal, the printouts, the NF-e dialog) shares one
    // transaction, committed before the next step; a failed statement keeps what the earlier ones wrote,
    // as when each ran in a transaction of its own.
    QString falha;
    const auto emUmaTransacao = [this](const std::function<void(Transaction &)> &passos) {
        Transaction t(m_conexao);
        try {
            passos(t);
        } catch (...) {
            if (t.isActive())
                t.commit();
            throw;
        }
        t.commit();
    };
    try {
        if (idRegistroPAF > 0)
            emUmaTransacao([&](Transaction &t) {
                shared::TrataChavePAFNaTransacao(m_conexao, t, tipoRegistroPAF(modelo, m_conexao, &t),
                                                 idRegistroPAF, 2);
            });
        // The card transactions confirmed at the terminal are marked so on the invoice's payments.
        const bool presencial = etapas.pagamentoPresencial && etapas.pagamentoPresencial(m_dados);
        const bool cartoesNoTerminal =
            presencial && etapas.confirmaTransacoesTEF && etapas.confirmaTransacoesTEF(m_dados) > 0;
        if (cartoesNoTerminal)
            ConfirmaTransacoesPagamento(m_conexao, m_idNFVenda);
        bool cobrancaAgora = false;
        bool nfe = false;
        emUmaTransacao([&](Transaction &t) {
            // A new invoice adds a row to the register's group: its count control moves on.
            if (nova)
                shared::ControlaRegistrosPAF(&m_conexao, QStringLiteral("AX"), 1, 2, &t);
            // The billing printouts now, unless the store asks for them once the fiscal document is
            // authorised.
            cobrancaAgora =
                shared::LeParametroTransacao(m_conexao, t, QStringLiteral("DOC_COBRANCA_APOS_AUTORIZACAO")) !=
                QLatin1String("1");
            nfe = serieNFeAtiva(m_conexao, &t, serie, modelo);
            // The integrity text the NF-e about to be generated carries in its complementary information.
            if (nfe)
                AtualizaTextoIntegridadeNFe(m_conexao, &t);
        });
        if (cobrancaAgora && etapas.abreImpressoesVenda)
            etapas.abreImpressoesVenda(m_idNFVenda, cartoesNoTerminal);
        if (nfe) {
            if (etapas.dialogoNFe)
                etapas.dialogoNFe(m_idNFVenda, m_numero, m_dados.estado.Prefatura);
        } else {
            // The printed form is the invoice: it is not saved again from this window.
            if (m_contexto.desabilitaGravar)
                m_contexto.desabilitaGravar();
            if (etapas.imprimeNotaFiscal)
                etapas.imprimeNotaFiscal(m_numero, serie, modelo, true, false);
        }
        emUmaTransacao([&](Transaction &t) {
            shared::GravaParametroTransacao(m_conexao, t, QStringLiteral("SERIE_EM_USO"), serie, QString());
            shared::GravaParametroTransacao(m_conexao, t, QStringLiteral("MODELO_EM_USO"), modelo, QString());
        });
    } catch (const DbError &e) {
        falha = e.message();
    } catch (const std::exception &e) {
        falha = QString::fromUtf8(e.what());
    }
    if (!falha.isEmpty())
        shared::RegistraAuditoria(m_conexao, falha, m_contexto.versaoPrograma, shared::kAuditoriaErro,
                                  qint16(m_contexto.idFuncionario), true);
}

TResultadoConferencia FinalizaNFVenda(TDadosNFVenda &dados, Connection &conexao,
                                      const TContextoGravacaoNFVenda &contexto,
                                      IObservadorGravacaoNFVenda *observador)
{
    QDate hoje = QDate::currentDate();
    TResultadoConferencia r;
    const platform::db::PreparedStatementScope preparadas(
        conexao, platform::db::PreparedStatementScope::Keeping::ForTheConnection);
    if (!ConexaoDisponivelNFVenda(conexao)) {
        r.ok = false;
        return r;
    }
    try {
        Query q(conexao, QStringLiteral("select current_date from RDB$DATABASE"));
        q.open();
        if (!q.eof())
            hoje = q.field(0).asDate();
        q.close();
        r = ConfereNFVenda(dados, conexao, contexto, hoje);
    } catch (const DbError &e) {
        if (!e.isLostConnection() && conexao.isConnected())
            throw;
        // The server went away before the save: the invoice stays as typed, the next press tries again.
        r = TResultadoConferencia{};
        r.ok = false;
        shared::MostraMensagem(MensagemServidorInacessivel(), MessageKind::Warning);
        return r;
    }
    if (!r.ok) {
        if (!r.mensagem.isEmpty())
            shared::MostraMensagem(r.mensagem, r.tipo);
        return r;
    }
    TGravacaoNFVenda g(dados, conexao, contexto, observador);
    r.ok = g.Grava();
    return r;
}

} // namespace tavil::backoffice::sale_save
