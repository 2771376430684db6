/*
 * Checks the parameter groups of a TParametros built with no database behind it, so the getters
 * can answer only from their built-in tables. A TParametros owns the groups, a group owns one
 * TCampos record per key, and a getter hands out a reference to that record after filling it. The
 * tests first compare texts through confere, then walk the key tables by index, and last check
 * what happens to records and groups that are edited, replaced or released.
 */
#include "shared/routines/parameters/parameter_store.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tavil::shared;

namespace {

// The three texts a record must hold, kept as UTF-8 literals because several values and
// descriptions have accents.
struct Esperado
{
    const char *informacao;
    const char *conteudo;
    const char *descricao;
};

// The two later checks print the key on failure, since one test calls this dozens of times and the
// value alone would not tell which parameter is wrong. The key check needs no such help: its own
// message shows both keys.
void confere(const TCampos &campo, const Esperado &esperado)
{
    EXPECT_EQ(campo.Informacao, QString::fromUtf8(esperado.informacao));
    EXPECT_EQ(campo.Conteudo, QString::fromUtf8(esperado.conteudo)) << esperado.informacao;
    EXPECT_EQ(campo.Descricao, QString::fromUtf8(esperado.descricao)) << esperado.informacao;
}

} // namespace

// With no rows, every key reads its built-in value and description.
TEST(ParameterGroups, KeysWithoutRowsReadTheirBuiltInValues)
{
    TParametros parametros;
    TGerais &gerais = *parametros.GetGERAIS();
    // Checking Informacao along with the value catches a getter tied to the wrong key even when
    // both keys share a value such as "N" or "0".
    confere(gerais.GetCASAS_DEC_QTDE(), {"CASAS_DEC_QTDE", "2", "Casas decimais na quantidade"});
    confere(gerais.PERC_JUROS(), {"PERC_JUROS", "1,5", "Percentual de juros"});
    confere(gerais.GetVENDAS_ESTOQUE_NEGATIVO(),
            {"VENDAS_ESTOQUE_NEGATIVO", "N", "Permitir efetuar vendas com estoque zerado/negativo."});
    confere(gerais.GetSMTP_HOST(), {"SMTP_HOST", "", "Servidor SMTP"});
    confere(gerais.GetTIPO_PESQUISA(),
            {"TIPO_PESQUISA", "COMEÇANDO",
             "INTEIRO=Pesquisa pelo Campo inteiro, COMEÇANDO=(Padrão) CONTENDO=pesquisa dentro do campo"});
    confere(gerais.GetTETO_ECF(),
            {"TETO_ECF", "N",
             "Atribui \"S\" para os clientes que possuem obrigatoriedade de informar CPF e nome no cupom."});
    // The key text is what counts, not the getter's name: GetART_ESTOQUE reads "ART-ESTOQUE" with
    // a hyphen, and GetSMTP_Confirma_leitura below reads an upper-case key.
    confere(gerais.GetART_ESTOQUE(), {"ART-ESTOQUE", "0", ""});
    confere(gerais.GetNFCE_DT_MUDAR_VERSAO(),
            {"NFCE-DT_MUDAR_VERSAO", "01/10/2018", "Data que vai mudar a versão da NFCe"});
    confere(gerais.GetSMTP_Confirma_leitura(), {"SMTP_CONFIRMA_LEITURA", "", "Confirmação de leitura"});
    confere(gerais.GetENVIAR_SMS(), {"ENVIAR_SMS", "N", "Enviar mensagem por SMS"});

    TNFE &nfe = *parametros.GetNFE();
    confere(nfe.GetNFE_AMBIENTE(), {"NFE-AMBIENTE", "0", "0-Não utilizado 1-Produção2-Homologação"});
    confere(nfe.NFE_DANFE(), {"NFE-DANFE", "1", "1-Retrato 2-Paisagem 3-Simplificado"});
    confere(nfe.GetNFE_SENHA(), {"NFE-SENHA", "", ""});
    confere(nfe.GetNFE_RATEIOICMS(), {"NFE-RATEIOICMS", "100X0", "Percentual do rateio de ICMS"});
    confere(nfe.GetNFV_NOTAS_PENDENTES(), {"NFV_NOTAS_PENDENTES", "1", "Aviso do dia de notas pendentes"});
    confere(nfe.GetNFE_DANFEMARGESQ(), {"NFE-DANFEMARGESQ", "0", "DANFE Margem esquerda"});

    TNFCE &nfce = *parametros.GetNFCE();
    confere(nfce.GetNFCE_VERSAO(), {"NFCE_VERSAO", "4.00", "Versão da NFCe."});
    confere(nfce.GetNFCE_NOTAS_PENDENTES(), {"NFCE_NOTAS_PENDENTES", "1", "Aviso do dia de notas pendentes"});
    confere(nfce.GetNFCE_TEF_REDUZIDO(), {"NFCE_TEF_REDUZIDO", "1", "Impressão reduzida do comprovante TEF"});
    confere(nfce.GetTEF_CNPJ_SOFTHOUSE(), {"TEF_CNPJ_SOFTHOUSE", "", "CNPJ da softhouse usada pelo TEF"});

    TCTE &cte = *parametros.GetCTE();
    confere(cte.GetCTE_AMBIENTE(), {"CTE_AMBIENTE", "2", "1-Produção2-Homologação"});
    // Here the getter's name is longer than its key, "CTE_RNTRC". A key derived from the getter's
    // name would be wrong, as it would for GetEXIBIR_CUSTO_SERVICO below.
    confere(cte.GetCTE_RNTRC_EMITENTE(), {"CTE_RNTRC", "", "RNTRC do Emitente"});
    confere(cte.GetCTE_ENVIA_CRT(), {"CTE-ENVIA_CRT", "0", "Indica se a tag CRT será gerada no XML"});

    TCTA &cta = *parametros.GetCTA();
    confere(cta.GetCTA_CAIXA(), {"CTA_CAIXA", "5", "Conta Caixa"});
    confere(cta.GetCTA_CTAS_RECEBER(), {"CTA_CTAS_RECEBER", "30", "Conta para Contas a Receber de Clientes"});
    confere(cta.GetCTA_TROCO_SIMPLES(), {"CTA_TROCO_SIMPLES", "169", "Conta para Troco Simples"});

    confere(parametros.GetDAV()->GetDAV_VALIDADE(), {"DAV-VALIDADE", "30", "Dias de validade do Orçamento"});
    confere(parametros.GetDAV()->GetDAV_CARREGAR_IMAGEM(), {"DAV_CARREGAR_IMAGEM", "0", ""});
    confere(parametros.GetBACKUP()->GetBACKUP_COMANDO(), {"BACKUP_COMANDO", "S", "S=Ao Sair do Sistema"});
    confere(parametros.GetBACKUP()->GetBACKUP_PARAM1(),
            {"BACKUP_PARAM1", "D:\\desenvolvimento\\tavil\\build_2019", "Parâmetros cópia 1"});
    confere(parametros.GetBRASK()->GetMARGEMESQUERDA(), {"MARGEMESQUERDA", "0", ""});
    confere(parametros.GetLOCACAO()->GetEXIBIR_CUSTO_SERVICO(), {"LOCACAO_EXIBIR_CUSTO_DO_SERV", "N", ""});
    confere(parametros.GetLOCACAO()->GetLOCACAO_DIAS_VENCIMENTO(), {"LOCACAO_DIAS_VENCIMENTO", "0", ""});
}

TEST(ParameterGroups, GroupsHoldTheirKeyCountsWithoutRepeats)
{
    // The expected size of each group's table. Adding or removing a key means changing its number
    // here, which makes an accidental loss of a key show up.
    const std::pair<std::span<const DefinicaoParametro>, int> grupos[] = {
        {TGerais::chaves(), 97}, {TNFE::chaves(), 29},  {TNFCE::chaves(), 13},
        {TCTE::chaves(), 21},    {TCTA::chaves(), 16},  {TDAV::chaves(), 15},
        {TBACKUP::chaves(), 7},  {TBRASK::chaves(), 3}, {TLOCACAO::chaves(), 2},
    };
    for (const auto &[chaves, quantidade] : grupos) {
        EXPECT_EQ(int(chaves.size()), quantidade);
        // A new set for each group: a key may not repeat inside one group, but two groups may
        // share one, as VCTO_DIA_UTIL does in TGerais and TCTA.
        QSet<QString> vistas;
        for (const DefinicaoParametro &definicao : chaves) {
            const QString chave = QString::fromUtf8(definicao.informacao);
            EXPECT_FALSE(chave.isEmpty());
            EXPECT_FALSE(vistas.contains(chave)) << definicao.informacao;
            vistas.insert(chave);
        }
    }
}

TEST(ParameterGroups, EveryGetterOfAGroupAnswersItsOwnKey)
{
    TParametros parametros;
    TGerais &gerais = *parametros.GetGERAIS();
    // The position in chaves() is also the index for campo() and the answer of indiceDe(), so the
    // three must keep the same order. A table reordered without the rest would return another
    // key's record here.
    for (int i = 0; i < gerais.quantidade(); ++i) {
        const TCampos &campo = gerais.campo(i);
        EXPECT_EQ(campo.Informacao, QString::fromUtf8(TGerais::chaves()[std::size_t(i)].informacao));
        EXPECT_EQ(gerais.indiceDe(campo.Informacao), i);
    }
    // The same key in two groups gives two records with the same values.
    TCampos &geral = gerais.GetVCTO_DIA_UTIL();
    TCampos &conta = parametros.GetCTA()->GetVCTO_DIA_UTIL();
    // Compares addresses, not contents: an edit to one group's record must not reach the other's.
    EXPECT_NE(&geral, &conta);
    EXPECT_EQ(geral.Conteudo, QStringLiteral("P"));
    EXPECT_EQ(conta.Conteudo, geral.Conteudo);
    EXPECT_EQ(conta.Descricao, geral.Descricao);
}

TEST(ParameterGroups, AGetterResetsItsRecordOnEveryCall)
{
    TParametros parametros;
    // Both references name the same object. The second call fills it again from the built-in
    // value, so the "9" written in between is lost and "2" comes back through both. Code that
    // holds such a reference cannot use it to keep an edited value across calls.
    TCampos &primeira = parametros.GetGERAIS()->GetPERC_MULTA();
    primeira.Conteudo = QStringLiteral("9");
    TCampos &segunda = parametros.GetGERAIS()->GetPERC_MULTA();
    EXPECT_EQ(&primeira, &segunda);
    EXPECT_EQ(segunda.Conteudo, QStringLiteral("2"));
}

TEST(ParameterGroups, ReplacingARecordOrAGroupHandsTheOldOneBack)
{
    TParametros parametros;
    // The address is noted before the swap, to recognise the record when SetCampo gives it back.
    // The returned unique_ptr then owns it, and keeping devolvido alive also stops the new record
    // from reusing that address, which the EXPECT_NE below relies on.
    TCampos *antigo = &parametros.GetDAV()->GetDAV_DESCONTO();
    std::unique_ptr<TCampos> devolvido =
        parametros.GetDAV()->SetCampo(TDAV::kDAV_DESCONTO, std::make_unique<TCampos>());
    EXPECT_EQ(devolvido.get(), antigo);
    EXPECT_NE(&parametros.GetDAV()->GetDAV_DESCONTO(), antigo);
    // The replacement went in as a blank TCampos, yet reads "100": the getter fills whatever
    // record sits in the slot.
    EXPECT_EQ(parametros.GetDAV()->GetDAV_DESCONTO().Conteudo, QStringLiteral("100"));

    // The same exchange one level up. The new group is built with the store's own carregador(), so
    // it reads from the same source as the one it replaces.
    TBRASK *grupoAntigo = parametros.GetBRASK();
    std::unique_ptr<TBRASK> grupoDevolvido =
        parametros.SetBRASK(std::make_unique<TBRASK>(parametros.carregador()));
    EXPECT_EQ(grupoDevolvido.get(), grupoAntigo);
    EXPECT_EQ(parametros.GetBRASK()->GetMARGEMESQUERDA().Conteudo, QStringLiteral("0"));

    // After the release the group getters return null, so a group pointer has to be fetched and
    // used before this call.
    parametros.LiberarClasse();
    EXPECT_EQ(parametros.GetGERAIS(), nullptr);
    EXPECT_EQ(parametros.GetLOCACAO(), nullptr);
    EXPECT_EQ(parametros.carregador(), nullptr);
}
