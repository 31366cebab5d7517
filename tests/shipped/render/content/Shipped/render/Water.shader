{"name": "vorkelgame/Water", "properties": [
  {"name": "_RuntimeReflectionEnable", "type": "Float"}, {"name": "_RuntimeRefractionEnable", "type": "Float"},
  {"name": "_StaticReflectionEnable", "type": "Float"}, {"name": "_RuntimeReflectionTex", "type": "Texture"},
  {"name": "_LightDir", "type": "Vector"}, {"name": "_LightColor", "type": "Color"}]}
