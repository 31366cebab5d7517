{"name": "Shipped/Splat", "properties": [{"name": "_Metallic", "type": "Float"}, {"name": "_Smoothness", "type": "Float"},
  {"name": "_BumpScale", "type": "Float"}, {"name": "_HeightBlendWeight", "type": "Float"},
  {"name": "_SpecualrColor", "type": "Color"}, {"name": "_IndexMap", "type": "Texture"}, {"name": "_BlendMap", "type": "Texture"},
  {"name": "_AlbedoMapsArray", "type": "Texture"}, {"name": "_NormalMapsArray", "type": "Texture"},
  {"name": "_SpecularMapsArray", "type": "Texture"}]}
